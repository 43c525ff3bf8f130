// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

namespace tessaline {

// Whether a path names a Windows device rather than a file, by its name alone: a path of the
// device namespace (\\.\COM1, \\.\pipe\x, also written //./), or a last component that is one of
// the reserved device names, in any case, with or without an extension and blanks before it
// ("NUL", "con.txt", "COM1 .jpg", "COM¹"). Windows opens these as devices in any folder, so the
// reader refuses them before they are opened: opening a device may already do something. The
// rule is plain text work, built and tested on every system; only the Windows reader uses it.
bool NamesADevice(std::wstring_view path);

}  // namespace tessaline
