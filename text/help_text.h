// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QStringList>

namespace tessaline {

// Turns the bytes of a help file into its lines.
//
// Encoding: a byte-order mark at the start decides it and is not part of the text: FF FE is
// UTF-16 little-endian, FE FF UTF-16 big-endian, EF BB BF UTF-8. Without a mark the bytes are
// UTF-8. Only that one mark is removed; a second one stays in the text as U+FEFF. Byte sequences
// that are not valid in the encoding become U+FFFD, an odd byte at the end of UTF-16 as well.
//
// Lines end at LF, at CR, or at a CR LF or LF CR pair, which counts as one line end, and at each
// U+2029 (paragraph separator) and U+2028 (line separator). A line end at the very end of the
// text closes the last line and starts no new one, as a text editor shows it: "a\n" is one line,
// "a\n\n" two ("a" and ""), and an empty text has no lines at all. The noncharacters U+FDD0 and
// U+FDD1 are dropped, before the text is split. So the lines hold no character at which Qt's text
// document would break a line or start a block.
//
// With `maxLines` (>= 0) it stops after that many lines, for a reader that needs no more.
QStringList DecodeHelpText(const QByteArray& bytes, qsizetype maxLines = -1);

}  // namespace tessaline
