// SPDX-License-Identifier: MIT
#include "text/help_text.h"

#include <QStringDecoder>
#include <QStringView>

namespace tessaline {

namespace {

struct Mark {
  QByteArrayView bytes;
  QStringConverter::Encoding encoding;
};

constexpr Mark Marks[] = {
    {QByteArrayView("\xEF\xBB\xBF", 3), QStringConverter::Utf8},
    {QByteArrayView("\xFF\xFE", 2), QStringConverter::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), QStringConverter::Utf16BE},
};

QString Decode(const QByteArray& bytes) {
  QByteArrayView body(bytes);
  QStringConverter::Encoding encoding = QStringConverter::Utf8;
  for (const Mark& mark : Marks) {
    if (body.startsWith(mark.bytes)) {
      encoding = mark.encoding;
      body = body.sliced(mark.bytes.size());
      break;
    }
  }
  // ConvertInitialBom: the mark is already gone, so a U+FEFF that follows it is text and stays.
  // Stateless: the whole text is here, so an incomplete sequence at its end is an error too.
  QStringDecoder decoder(
      encoding, QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
  // A bad byte sequence comes out as U+FFFD; the rest of the text is kept. An odd byte at the end
  // of UTF-16 is one too, even when it is the whole body, where the decoder would give nothing.
  if (encoding != QStringConverter::Utf8 && body.size() % 2 != 0) {
    return decoder.decode(body.chopped(1)) + QChar(QChar::ReplacementCharacter);
  }
  return decoder.decode(body);
}

// Qt's text document starts a new block at LF, CR, U+2029 (paragraph separator), U+FDD0 and
// U+FDD1 (its marks of a frame), and a new line within the block at U+2028 (line separator); at no
// other character. So that the window's bounds count every one of them, the separators end a line
// here, as they mean to, and the two noncharacters, which are no text and which no writer means as
// a line end, are dropped. (Uncounted, a 4 MiB help file of U+2029 in UTF-16 made 2 million
// blocks: 4.2 s to the game's first grid, and 917 MB for the help window; scripts/bench.sh.)
bool IsLineEnd(QChar c) {
  return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator ||
         c == QChar::LineSeparator;
}

bool IsDropped(QChar c) {
  return c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

}  // namespace

QStringList DecodeHelpText(const QByteArray& bytes, qsizetype maxLines) {
  QString text = Decode(bytes);
  text.removeIf(IsDropped);
  QStringList lines;
  qsizetype start = 0;
  qsizetype i = 0;
  const qsizetype size = text.size();
  while (i < size && lines.size() != maxLines) {
    const QChar c = text.at(i);
    if (!IsLineEnd(c)) {
      ++i;
      continue;
    }
    lines.append(text.mid(start, i - start));
    ++i;
    // The other character of the pair belongs to the same line end: CR LF or LF CR.
    if ((c == QLatin1Char('\n') || c == QLatin1Char('\r')) && i < size) {
      const QChar next = text.at(i);
      if ((next == QLatin1Char('\n') || next == QLatin1Char('\r')) && next != c) {
        ++i;
      }
    }
    start = i;
  }
  if (start < size && lines.size() != maxLines) {
    lines.append(text.mid(start));
  }
  return lines;
}

}  // namespace tessaline
