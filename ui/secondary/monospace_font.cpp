// SPDX-License-Identifier: MIT
#include "ui/secondary/monospace_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>

namespace tessaline {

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
  if (!QFontInfo(font).fixedPitch()) {
    // Not even the system's fixed-pitch font is installed (Wine has no Courier New): any
    // fixed-pitch family for Latin text will do.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
      if (QFontDatabase::isFixedPitch(family)) {
        font.setFamily(family);
        break;
      }
    }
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
    // Where advances are whole pixels (Windows' font engines) the narrowed one may round up past
    // the width: narrowed again by what is still too much, until it fits.
    for (double narrowed = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
         narrowed > ConsolasAdvance * height && font.stretch() > 50;
         narrowed = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'))) {
      const int again = static_cast<int>(font.stretch() * ConsolasAdvance * height / narrowed);
      font.setStretch(std::clamp(again, 50, font.stretch() - 1));
    }
  }
  return font;
}

}  // namespace tessaline
