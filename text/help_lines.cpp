// SPDX-License-Identifier: MIT
#include "text/help_lines.h"

#include <QChar>
#include <QStringView>

namespace tessaline {

namespace {

// Where the next paragraph of `line` ends when it starts at `start`: at most MaxHelpLineLength
// characters on, after the last blank in the second half of that stretch if there is one.
qsizetype ParagraphEnd(QStringView line, qsizetype start) {
  const qsizetype bound = start + MaxHelpLineLength;
  if (bound >= line.size()) {
    return line.size();
  }
  for (qsizetype i = bound; i > start + MaxHelpLineLength / 2; --i) {
    if (line.at(i - 1).isSpace()) {
      return i;
    }
  }
  // A surrogate pair stays in one paragraph.
  return line.at(bound - 1).isHighSurrogate() ? bound - 1 : bound;
}

}  // namespace

QString HelpTextCutNotice() {
  return QStringLiteral("[The help text goes on beyond what this window shows: %1 lines.]")
      .arg(MaxHelpLines);
}

QString BoundedHelpText(const QStringList& lines) {
  QString text;
  qsizetype paragraphs = 0;
  const auto add = [&](QStringView paragraph) {
    if (paragraphs > 0) {
      text += QLatin1Char('\n');
    }
    text += paragraph;
    ++paragraphs;
  };
  for (const QString& line : lines) {
    qsizetype start = 0;
    do {
      if (paragraphs == MaxHelpLines) {
        add(HelpTextCutNotice());
        return text;
      }
      const qsizetype end = ParagraphEnd(line, start);
      add(QStringView(line).sliced(start, end - start));
      start = end;
    } while (start < line.size());
  }
  return text;
}

}  // namespace tessaline
