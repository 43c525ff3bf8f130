// SPDX-License-Identifier: MIT
// libFuzzer target: the help text decoder on arbitrary bytes.
//
// Besides the sanitizers' own checks it aborts when the lines break what holds for every input:
// no line holds a line end (CR, LF, U+2028, U+2029) or a dropped noncharacter (U+FDD0, U+FDD1);
// together the lines hold the text, decoded here on its own (UTF-8, or UTF-16 unit by unit after
// its mark), with only those taken out, and as many lines as its line ends allow; and decoding is
// stable: the lines written back with a mark and an LF after each, in UTF-16 of either byte order
// and, for text that UTF-8 can hold, in UTF-8, decode to the same lines again.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "text/help_text.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The lines as a file would hold them: each one followed by an LF.
QString Joined(const QStringList& lines) {
  QString text;
  for (const QString& line : lines) {
    text += line;
    text += QLatin1Char('\n');
  }
  return text;
}

QByteArray Utf16WithMark(const QString& text, bool bigEndian) {
  QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
  for (const QChar c : text) {
    const char high = static_cast<char>(c.unicode() >> 8);
    const char low = static_cast<char>(c.unicode() & 0xFF);
    bytes.append(bigEndian ? high : low);
    bytes.append(bigEndian ? low : high);
  }
  return bytes;
}

QString Without(QString text, std::initializer_list<QChar> characters) {
  for (const QChar c : characters) {
    text.remove(c);
  }
  return text;
}

// UTF-16 of the given byte order, pair by pair; an odd byte at the end stands for U+FFFD.
QString Utf16(QByteArrayView bytes, bool bigEndian) {
  QString text;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    text.append(QChar(bigEndian ? (first << 8 | second) : (second << 8 | first)));
  }
  if (bytes.size() % 2 != 0) {
    text.append(QChar::ReplacementCharacter);
  }
  return text;
}

// UTF-8 with every character kept: QString::fromUtf8 would drop a U+FEFF at the start.
QString Utf8(QByteArrayView bytes) {
  QString text;
  while (bytes.startsWith("\xEF\xBB\xBF")) {
    text.append(QChar(0xFEFF));
    bytes = bytes.sliced(3);
  }
  return text + QString::fromUtf8(bytes);
}

// The text of a help file as its mark says, the mark itself left out.
QString Reference(const QByteArray& bytes) {
  const QByteArrayView view(bytes);
  if (view.startsWith("\xEF\xBB\xBF")) {
    return Utf8(view.sliced(3));
  }
  if (view.startsWith("\xFF\xFE")) {
    return Utf16(view.sliced(2), false);
  }
  if (view.startsWith("\xFE\xFF")) {
    return Utf16(view.sliced(2), true);
  }
  return Utf8(view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList lines = tessaline::DecodeHelpText(bytes);

  const std::initializer_list<QChar> lineEnds = {QLatin1Char('\n'), QLatin1Char('\r'),
                                                 QChar::LineSeparator, QChar::ParagraphSeparator};
  const std::initializer_list<QChar> taken = {QLatin1Char('\n'),       QLatin1Char('\r'),
                                              QChar::LineSeparator,    QChar::ParagraphSeparator,
                                              QChar(char16_t{0xFDD0}), QChar(char16_t{0xFDD1})};
  for (const QString& line : lines) {
    for (const QChar c : taken) {
      Check(!line.contains(c));
    }
  }

  // The lines hold the whole text but its line ends and dropped characters, decoded here
  // independently of the decoder: UTF-8 without a mark, and UTF-16 code unit by code unit after
  // its mark.
  const QString reference = Reference(bytes);
  Check(lines.join(QString()) == Without(reference, taken));
  // Each line end takes one or two characters, and only the last line may go without one.
  qsizetype lineEndChars = 0;
  for (const QChar c : lineEnds) {
    lineEndChars += reference.count(c);
  }
  Check(lines.size() <= lineEndChars + 1);
  Check(2 * lines.size() >= lineEndChars);

  const QString text = Joined(lines);
  Check(tessaline::DecodeHelpText(Utf16WithMark(text, false)) == lines);
  Check(tessaline::DecodeHelpText(Utf16WithMark(text, true)) == lines);
  if (text.isValidUtf16()) {
    Check(tessaline::DecodeHelpText(QByteArray("\xEF\xBB\xBF") + text.toUtf8()) == lines);
  }
  return 0;
}
