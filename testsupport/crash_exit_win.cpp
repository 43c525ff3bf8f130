// SPDX-License-Identifier: MIT
// A test program that crashes ends with the exception's code, as Windows ends a crashed program.
// Under Wine a crash starts Wine's debugger, which prints its report and then ends the program
// from outside, and Wine gives a program ended from outside the host status 0: CTest would count
// the crash as a pass. This filter, installed as the program starts, reports the exception and
// the faulting thread's frames as module+offset (for addr2line), and ends the program itself.
#include <windows.h>

#include <cstdio>

namespace {

void Write(const char* text, int length) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
}

// One frame: its address, and the module that holds it with the offset in it.
void WriteFrame(int frame, DWORD64 address) {
  char module[MAX_PATH] = "?";
  HMODULE handle = nullptr;
  if (GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(address), &handle) &&
      GetModuleFileNameA(handle, module, sizeof module) == 0) {
    module[0] = '?';
    module[1] = '\0';
  }
  const DWORD64 base = reinterpret_cast<DWORD64>(handle);
  char line[MAX_PATH + 64];
  const int length = std::snprintf(line, sizeof line, "  #%d 0x%016llx %s+0x%llx\n", frame,
                                   static_cast<unsigned long long>(address), module,
                                   static_cast<unsigned long long>(address - base));
  Write(line, length);
}

// The frames of the faulting thread, unwound from the context of the exception.
void WriteFrames(CONTEXT context) {
  for (int frame = 0; frame < 32 && context.Rip != 0; ++frame) {
    WriteFrame(frame, context.Rip);
    DWORD64 image = 0;
    PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &image, nullptr);
    if (function == nullptr) {
      // A leaf function: its return address is on the top of the stack.
      context.Rip = *reinterpret_cast<const DWORD64*>(context.Rsp);
      context.Rsp += sizeof(DWORD64);
      continue;
    }
    PVOID handlerData = nullptr;
    DWORD64 establisher = 0;
    RtlVirtualUnwind(UNW_FLAG_NHANDLER, image, context.Rip, function, &context, &handlerData,
                     &establisher, nullptr);
  }
}

LONG WINAPI EndWithTheExceptionsCode(EXCEPTION_POINTERS* pointers) {
  const DWORD code = pointers->ExceptionRecord->ExceptionCode;
  // Wine passes on the low 8 bits of the exit code as the host status, which must not be 0.
  const UINT exitCode = (code & 0xFF) != 0 ? code : code | 1;
  static LONG reporting = 0;
  if (InterlockedExchange(&reporting, 1) == 0) {
    char line[128];
    const int length =
        std::snprintf(line, sizeof line, "unhandled exception 0x%08lX in thread %lu, frames:\n",
                      code, GetCurrentThreadId());
    Write(line, length);
    WriteFrames(*pointers->ContextRecord);
  }
  // Also when the report itself faulted, or another thread crashed meanwhile.
  TerminateProcess(GetCurrentProcess(), exitCode);
  return EXCEPTION_EXECUTE_HANDLER;
}

[[maybe_unused]] const LPTOP_LEVEL_EXCEPTION_FILTER previous =
    SetUnhandledExceptionFilter(EndWithTheExceptionsCode);

}  // namespace
