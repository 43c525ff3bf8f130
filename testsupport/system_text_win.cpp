// SPDX-License-Identifier: MIT
#include <windows.h>

#include "testsupport/system_text.h"

namespace tessaline::test {

namespace {

// UTF-16 to UTF-8, worked out here rather than by the system's conversion that the reader uses,
// so that a wrong code page in the reader shows.
std::string Utf8(const wchar_t* text, std::size_t length) {
  std::string utf8;
  for (std::size_t i = 0; i < length; ++i) {
    char32_t c = static_cast<char16_t>(text[i]);
    // A high surrogate takes the next unit with it, and ++i keeps that unit from being encoded
    // again: D83C DFB2 gives 0x10000 + 0xF000 + 0x3B2 = U+1F3B2. The length check stops a read
    // past the end.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) {
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(text[++i]) - 0xDC00);
    }
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return utf8;
}

}  // namespace

std::string MissingFileText() {
  return SystemText(ERROR_FILE_NOT_FOUND);
}

std::string SystemText(unsigned long error) {
  wchar_t* text = nullptr;
  // ALLOCATE_BUFFER makes the system allocate the text and store its address in `text`, hence the
  // cast and the LocalFree below. IGNORE_INSERTS leaves placeholders such as %1 as they are, since
  // no arguments are passed. On failure the length is 0, so Utf8 reads nothing and the result is
  // empty.
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string message = Utf8(text, length);
  ::LocalFree(text);
  // Trims from the end only, so line breaks inside a message stay.
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

}  // namespace tessaline::test
