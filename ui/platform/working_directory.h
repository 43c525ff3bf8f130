// SPDX-License-Identifier: MIT
#pragma once

namespace tessaline {

// Whether the system gives a path for the working directory: 0 when it does, else the errno of its
// refusal, ENOENT when the folder has been deleted (working_directory_unix.cpp,
// working_directory_win.cpp).
int WorkingDirectoryError();

}  // namespace tessaline
