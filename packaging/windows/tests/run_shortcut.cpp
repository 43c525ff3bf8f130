// SPDX-License-Identifier: MIT
// Starts a Windows shortcut (.lnk) as the shell does: the program, arguments and working folder
// stored in the shortcut, started with ShellExecuteEx. Unlike `start /wait`, which under Wine
// returns as soon as the shell has handed a shortcut on, it waits for the program and ends with
// its exit code, so that a test can check how the game started from its Start-menu entry ended.
// It prints the working folder it used on standard error.
//
//   run_shortcut.exe SHORTCUT.lnk
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fwprintf(stderr, L"usage: run_shortcut SHORTCUT.lnk\n");
    return 120;
  }
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    return 121;
  }
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  wchar_t program[MAX_PATH] = {};
  wchar_t arguments[1024] = {};
  wchar_t folder[MAX_PATH] = {};
  int show = SW_SHOWNORMAL;
  const bool loaded =
      SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(argv[1], STGM_READ)) &&
      SUCCEEDED(link->GetPath(program, MAX_PATH, nullptr, 0)) &&
      SUCCEEDED(link->GetArguments(arguments, 1024)) &&
      SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH)) && SUCCEEDED(link->GetShowCmd(&show));
  if (file != nullptr) {
    file->Release();
  }
  if (link != nullptr) {
    link->Release();
  }
  if (!loaded) {
    std::fwprintf(stderr, L"run_shortcut: cannot read %ls\n", argv[1]);
    return 122;
  }
  std::fwprintf(stderr, L"run_shortcut: %ls in %ls\n", program, folder);

  SHELLEXECUTEINFOW start = {};
  start.cbSize = sizeof start;
  start.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC;
  start.lpFile = program;
  start.lpParameters = arguments;
  start.lpDirectory = folder;
  start.nShow = show;
  if (!ShellExecuteExW(&start) || start.hProcess == nullptr) {
    std::fwprintf(stderr, L"run_shortcut: cannot start %ls\n", program);
    return 123;
  }
  WaitForSingleObject(start.hProcess, INFINITE);
  DWORD code = 124;
  GetExitCodeProcess(start.hProcess, &code);
  CloseHandle(start.hProcess);
  CoUninitialize();
  return static_cast<int>(code);
}
