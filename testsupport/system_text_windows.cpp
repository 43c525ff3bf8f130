/*
 * Fetches the system's message with FormatMessageA and trims its end.
 */
#include <windows.h>

#include "testsupport/system_text.h"

namespace tessaline {

std::string MissingFileText() {
  return SystemText(ERROR_FILE_NOT_FOUND);
}

std::string SystemText(unsigned long error) {
  char* text = nullptr;
  // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores a new buffer's address in text, hence
  // the cast; LocalFree releases it after the copy.
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message(text, length);
  ::LocalFree(text);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

}  // namespace tessaline
