// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace tessaline::test {

// The system's own text for a file that is not there, as the file reader words it:
// strerror(ENOENT) on POSIX systems, FormatMessage's text of ERROR_FILE_NOT_FOUND on Windows
// (system_text_unix.cpp, system_text_win.cpp).
std::string MissingFileText();

// The system's own text for an error code of the system (errno, or GetLastError on Windows),
// without the line break that Windows ends it with.
std::string SystemText(unsigned long error);

}  // namespace tessaline::test
