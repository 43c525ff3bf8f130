// SPDX-License-Identifier: MIT
#include "text/testing/help_worst_cases.h"

#include <QString>

namespace tessaline::test {

namespace {

// `unit` again and again, then cut (or padded with `pad`) to exactly `size` bytes.
QByteArray Repeated(const QByteArray& unit, std::size_t size, char pad = 'x') {
  QByteArray bytes;
  bytes.reserve(static_cast<qsizetype>(size));
  // Only whole units go in; the pad bytes fill the rest: 10 bytes of "abc\n" are two units and two
  // pad bytes. The unit must not be empty, or the loop would not end.
  while (static_cast<std::size_t>(bytes.size()) + static_cast<std::size_t>(unit.size()) <= size) {
    bytes += unit;
  }
  bytes.append(static_cast<qsizetype>(size) - bytes.size(), pad);
  return bytes;
}

// UTF-16 little-endian, its mark first, then `c` again and again up to `size` bytes: two bytes a
// character, the most characters that the byte limit lets in.
QByteArray Utf16Run(char16_t c, std::size_t size) {
  const char unit[] = {static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
  return "\xFF\xFE" + Repeated(QByteArray(unit, 2), size - 2);
}

}  // namespace

std::vector<WorstHelpText> MakeWorstHelpTexts(std::size_t size) {
  const QByteArray sentence =
      "Pick two to five dice that touch along their sides, then press Done. ";
  const QByteArray accent = QString(QChar(0x0301)).toUtf8();  // two bytes
  // Hebrew and Arabic words between Latin ones, in lines of about 90 characters.
  const QByteArray bidi = QString::fromUtf8(
                              "Dice \u05e7\u05d5\u05d1\u05d9\u05d5\u05ea and "
                              "\u0646\u0631\u062f roll \u05de\u05e9\u05d7\u05e7 "
                              "12 34 \u0644\u0639\u0628\u0629 game \u05e6\u05d9\u05d5\u05df "
                              "\u0646\u0642\u0627\u0637 points.\n")
                              .toUtf8();
  QByteArray nul = Repeated(sentence + "\n", size / 4);
  nul += QByteArray(static_cast<qsizetype>(size / 2), '\0');
  nul += Repeated(sentence + "\n", size - static_cast<std::size_t>(nul.size()));
  return {
      {"one line of letters", Repeated("abcdefghijklmnopqrstuvwxyz", size)},
      {"line feeds", QByteArray(static_cast<qsizetype>(size), '\n')},
      {"short lines", Repeated("abc\n", size, '\n')},
      {"combining marks", "a" + Repeated(accent, size - 1, '\n')},
      {"NUL run", nul},
      {"bidi lines", Repeated(bidi, size, '\n')},
      {"one line of words", Repeated(sentence, size)},
      // The characters besides LF and CR at which Qt's text document starts a new block (U+2029,
      // and U+FDD0 and U+FDD1, its marks of a frame) or a new line (U+2028).
      {"paragraph separators U+2029, UTF-16", Utf16Run(0x2029, size)},
      {"line separators U+2028, UTF-16", Utf16Run(0x2028, size)},
      {"noncharacters U+FDD0, UTF-16", Utf16Run(0xFDD0, size)},
      {"noncharacters U+FDD1, UTF-16", Utf16Run(0xFDD1, size)},
  };
}

}  // namespace tessaline::test
