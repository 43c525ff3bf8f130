// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>

namespace tessaline {

// The font of the secondary windows' text views, at the pixel size of `base`: "Consolas" where it
// is installed. Otherwise the font that stands in for it, or the system's fixed-pitch font when
// that one is not fixed-pitch, or the first fixed-pitch family when neither is; narrowed where
// needed to the width of Consolas' characters, so that columns of blanks line up and texts fit
// the widths designed for Consolas.
QFont MonospaceTextFont(const QFont& base);

}  // namespace tessaline
