// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace tessaline {

// The program's icon, a die showing five, in every size that is built into the program (16 to
// 256 pixels); the windows show it in their title bars.
QIcon TessalineIcon();

}  // namespace tessaline
