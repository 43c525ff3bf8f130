// SPDX-License-Identifier: MIT
// Crashes on purpose, in the thread that the argument names: "main", or "pool", a callback of
// the process's thread pool, where Qt's waits for handles run. Linked like every test program, it
// shows what a test run sees of a crash.
#include <windows.h>

#include <cstring>

namespace {

// Not inlined, and RaiseException not its tail call, so that the report shows a frame in the
// program.
[[gnu::noinline]] void Crash() {
  RaiseException(EXCEPTION_ACCESS_VIOLATION, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  ExitProcess(3);  // never reached
}

void CALLBACK CrashInPool(PTP_CALLBACK_INSTANCE, void*) {
  Crash();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "main") == 0) {
    Crash();
  } else if (argc == 2 && std::strcmp(argv[1], "pool") == 0) {
    if (TrySubmitThreadpoolCallback(CrashInPool, nullptr, nullptr)) {
      Sleep(INFINITE);  // the crash ends the program
    }
  }
  return 2;
}
