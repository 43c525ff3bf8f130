#include "windows/help_text.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>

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
  // A bad byte sequence comes out as U+FFFD; the rest of the text is kept.
  return decoder.decode(body);
}

}  // namespace

QStringList DecodeHelpText(const QByteArray& bytes) {
  const QString text = Decode(bytes);
  QStringList lines;
  qsizetype start = 0;
  qsizetype i = 0;
  const qsizetype size = text.size();
  while (i < size) {
    const QChar c = text.at(i);
    if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
      ++i;
      continue;
    }
    lines.append(text.mid(start, i - start));
    ++i;
    // The other character of the pair belongs to the same line end: CR LF or LF CR.
    if (i < size) {
      const QChar next = text.at(i);
      if ((next == QLatin1Char('\n') || next == QLatin1Char('\r')) && next != c) {
        ++i;
      }
    }
    start = i;
  }
  if (start < size) {
    lines.append(text.mid(start));
  }
  return lines;
}

QFont MonospaceTextFont(const QFont& base) {
  QFont font(base);
  font.setFamily(QStringLiteral("Consolas"));
  font.setStyleHint(QFont::TypeWriter);
  const QFontInfo matched(font);
  if (matched.family() == QStringLiteral("Consolas")) {
    return font;
  }
  if (!matched.fixedPitch()) {
    font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  }
  // The texts and columns of the windows are laid out for Consolas, whose characters are 0.55 of
  // the font's height wide. Most other fixed-pitch fonts are wider and would cut "Dice
  // combination" off in its column, so they are narrowed to that width (never widened).
  constexpr double ConsolasAdvance = 0.55;
  const double height = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
  const double advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
  if (height > 0 && advance > ConsolasAdvance * height) {
    const int stretch = static_cast<int>(100.0 * ConsolasAdvance * height / advance);
    font.setStretch(std::clamp(stretch, 50, 99));
  }
  return font;
}
