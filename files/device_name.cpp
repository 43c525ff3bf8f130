// SPDX-License-Identifier: MIT
#include "files/device_name.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string>

namespace tessaline {

namespace {

bool IsSeparator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

}  // namespace

bool NamesADevice(std::wstring_view path) {
  if (path.size() >= 4 && IsSeparator(path[0]) && IsSeparator(path[1]) && path[2] == L'.' &&
      IsSeparator(path[3])) {
    return true;
  }
  // Colons at the end are dropped ("CON:" is the console); the last component starts after the
  // last separator, or after a colon that does not come just before an extension ("C:nul", but
  // "NUL:.txt" is NUL).
  std::size_t end = path.size();
  while (end > 0 && path[end - 1] == L':') {
    --end;
  }
  std::size_t start = end;
  while (start > 0 && !IsSeparator(path[start - 1]) &&
         !(path[start - 1] == L':' && path[start] != L'.')) {
    --start;
  }
  std::wstring_view name = path.substr(start, end - start);
  name = name.substr(0, std::min(name.find(L'.'), name.find(L':')));
  while (!name.empty() && name.back() == L' ') {
    name.remove_suffix(1);
  }
  std::wstring upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](wchar_t c) { return static_cast<wchar_t>(std::towupper(c)); });
  static constexpr std::array<std::wstring_view, 6> Plain = {L"CON", L"PRN",    L"AUX",
                                                             L"NUL", L"CONIN$", L"CONOUT$"};
  if (std::find(Plain.begin(), Plain.end(), upper) != Plain.end()) {
    return true;
  }
  // COM0 to COM9 and LPT0 to LPT9, also with the superscript digits 1, 2 and 3.
  if (upper.size() == 4 && (upper.starts_with(L"COM") || upper.starts_with(L"LPT"))) {
    const wchar_t digit = upper[3];
    return (digit >= L'0' && digit <= L'9') || digit == L'\u00b9' || digit == L'\u00b2' ||
           digit == L'\u00b3';
  }
  return false;
}

}  // namespace tessaline
