// SPDX-License-Identifier: MIT
// Reads and drives the installer's windows from inside Wine, where the X server sees only the
// top-level windows and none of their controls:
//
//   dialog_probe.exe texts TITLE          prints the text of every visible top-level window
//                                         captioned TITLE (blanks at its end aside) and of each
//                                         of its visible controls, one a line; ends with 1 when
//                                         there is no such window
//   dialog_probe.exe click TITLE BUTTON   presses the button BUTTON (its text without '&') of
//                                         such a window, without waiting for what it does; ends
//                                         with 1 when there is no such button
//   dialog_probe.exe type TITLE TEXT      sets the text of the first edit box of such a window,
//                                         as typing it would; ends with 1 when there is none
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), int(text.size()))));
  return text;
}

struct Search {
  std::wstring title;
  std::vector<HWND> found;
};

// The caption without the blanks that NSIS leaves at its end.
std::wstring Caption(HWND window) {
  std::wstring text = TextOf(window);
  while (!text.empty() && text.back() == L' ') {
    text.pop_back();
  }
  return text;
}

BOOL CALLBACK CollectTopLevel(HWND window, LPARAM data) {
  Search& search = *reinterpret_cast<Search*>(data);
  if (IsWindowVisible(window) && Caption(window) == search.title) {
    search.found.push_back(window);
  }
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM data) {
  reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

std::vector<HWND> Windows(const wchar_t* title) {
  Search search{title, {}};
  EnumWindows(CollectTopLevel, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::vector<HWND> Controls(HWND window) {
  std::vector<HWND> controls;
  EnumChildWindows(window, CollectChild, reinterpret_cast<LPARAM>(&controls));
  return controls;
}

std::wstring WithoutAmpersands(std::wstring text) {
  std::wstring plain;
  for (const wchar_t c : text) {
    if (c != L'&') {
      plain += c;
    }
  }
  return plain;
}

// Written as UTF-8, with each line end inside a text as a blank.
void PrintLine(const std::wstring& text) {
  std::wstring line = text;
  for (wchar_t& c : line) {
    if (c == L'\r' || c == L'\n') {
      c = L' ';
    }
  }
  const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), -1, bytes.data(), size, nullptr, nullptr);
  std::printf("%s\n", bytes.c_str());
}

int Texts(const wchar_t* title) {
  const std::vector<HWND> windows = Windows(title);
  for (const HWND window : windows) {
    PrintLine(TextOf(window));
    for (const HWND control : Controls(window)) {
      if (IsWindowVisible(control)) {
        PrintLine(TextOf(control));
      }
    }
  }
  return windows.empty() ? 1 : 0;
}

int Click(const wchar_t* title, const wchar_t* button) {
  for (const HWND window : Windows(title)) {
    for (const HWND control : Controls(window)) {
      if (IsWindowVisible(control) && IsWindowEnabled(control) &&
          WithoutAmpersands(TextOf(control)) == button) {
        PostMessageW(control, BM_CLICK, 0, 0);
        return 0;
      }
    }
  }
  return 1;
}

int Type(const wchar_t* title, const wchar_t* text) {
  for (const HWND window : Windows(title)) {
    for (const HWND control : Controls(window)) {
      wchar_t kind[16] = {};
      GetClassNameW(control, kind, 16);
      if (IsWindowVisible(control) && IsWindowEnabled(control) && _wcsicmp(kind, L"Edit") == 0) {
        SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
        return 0;
      }
    }
  }
  return 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"texts") == 0) {
    return Texts(argv[2]);
  }
  if (argc == 4 && std::wcscmp(argv[1], L"click") == 0) {
    return Click(argv[2], argv[3]);
  }
  if (argc == 4 && std::wcscmp(argv[1], L"type") == 0) {
    return Type(argv[2], argv[3]);
  }
  std::fwprintf(stderr,
                L"usage: dialog_probe texts TITLE | click TITLE BUTTON | type TITLE TEXT\n");
  return 120;
}
