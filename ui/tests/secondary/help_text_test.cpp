// SPDX-License-Identifier: MIT
// Decoding help files: the encoding from the byte-order mark, and the four kinds of line end.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <iterator>
#include <set>

#include "files/file_reader.h"
#include "rules/combinations.h"
#include "text/help_lines.h"
#include "text/help_text.h"
#include "ui/secondary/monospace_font.h"
#include "ui/tests/secondary/secondary_test_support.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

// What every fixture of the encoding table holds, whatever its encoding and line ends. The fifth
// line has characters whose UTF-16 code units contain the bytes 0A and 0D (U+010A, U+0D0A,
// U+0A0A, U+0A0D), so a split on bytes before decoding breaks it; the sixth needs a surrogate
// pair.
QStringList SampleLines() {
  return {
      QStringLiteral("Tessaline help"),
      QString(),
      QStringLiteral("  An indented line with two trailing blanks  "),
      QString::fromUtf8(
          "Accents: caf\u00e9, na\u00efve, Gr\u00f6\u00dfe, and the euro sign \u20ac"),
      QString::fromUtf8(
          "Characters whose UTF-16 bytes look like line ends: \u010a \u0d0a \u0a0a \u0a0d"),
      QString::fromUtf8("Beyond the first plane: \U0001F3B2 (a die)"),
      QString(),
      QString(),
      QStringLiteral("Last line"),
  };
}

class SampleFileDecoding : public ::testing::TestWithParam<const char*> {};

TEST_P(SampleFileDecoding, ShowsTheSameLines) {
  const QByteArray bytes = ReadWholeFile<QByteArray>(FixturePath(GetParam()), HelpFile);
  EXPECT_EQ(DecodeHelpText(bytes), SampleLines());
}

INSTANTIATE_TEST_SUITE_P(EncodingsAndLineEnds, SampleFileDecoding,
                         ::testing::Values("utf8_lf.txt", "utf8_no_final_line_end.txt",
                                           "utf8_cr.txt", "utf8_lfcr.txt",
                                           "utf8_mixed_line_ends.txt", "utf8_bom_crlf.txt",
                                           "utf16le_bom_crlf.txt", "utf16le_bom_lf.txt",
                                           "utf16be_bom_lf.txt",
                                           "utf16be_bom_crlf_no_final_line_end.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (c == '.') {
                               c = '_';
                             }
                           }
                           return name;
                         });

struct DecodeCase {
  const char* what;
  QByteArray bytes;
  QStringList lines;
};

TEST(DecodeHelpText, EdgeCases) {
  const QString feff(QChar(0xFEFF));
  const QString bad(QChar(QChar::ReplacementCharacter));
  const DecodeCase cases[] = {
      {"empty file", QByteArray(), {}},
      {"a UTF-8 mark only", QByteArray("\xEF\xBB\xBF"), {}},
      {"a UTF-16 LE mark only", QByteArray("\xFF\xFE"), {}},
      {"a UTF-16 BE mark only", QByteArray("\xFE\xFF"), {}},
      {"one line end only", QByteArray("\n"), {QString()}},
      {"no line end at all", QByteArray("a"), {"a"}},
      {"a blank line stays", QByteArray(" "), {" "}},
      {"the final line end ends the line, the one before is an empty line",
       QByteArray("a\n\n"),
       {"a", QString()}},
      {"CR LF is one end, the CR after it another", QByteArray("a\r\n\r"), {"a", QString()}},
      {"LF CR is one end, the LF after it another", QByteArray("a\n\r\n"), {"a", QString()}},
      {"CR then CR LF", QByteArray("a\r\r\nb"), {"a", QString(), "b"}},
      {"LF, LF CR, CR", QByteArray("\n\n\r\r"), {QString(), QString(), QString()}},
      {"CR LF CR LF is two ends", QByteArray("a\r\n\r\nb"), {"a", QString(), "b"}},
      {"LF CR LF CR is two ends", QByteArray("a\n\r\n\rb"), {"a", QString(), "b"}},
      {"only the first of two marks is removed",
       QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"),
       {feff + "x"}},
      {"a mark later in the text stays", QByteArray("x\xEF\xBB\xBF"), {"x" + feff}},
      {"UTF-16 BE with a mark",
       QByteArray("\xFE\xFF\x00"
                  "a\x00\r\x00\n\x00"
                  "b",
                  10),
       {"a", "b"}},
      {"UTF-16 LE with a mark",
       QByteArray("\xFF\xFE"
                  "a\x00\n\x00\r\x00"
                  "b\x00",
                  10),
       {"a", "b"}},
      {"without a mark the bytes are UTF-8, not Latin-1",
       QByteArray("Gr\xC3\xB6\xC3\x9F"
                  "e"),
       {QString::fromUtf8("Gr\u00f6\u00dfe")}},
      {"an invalid UTF-8 byte becomes a replacement character",
       QByteArray("a\xFF"
                  "b"),
       {"a" + bad + "b"}},
      {"an odd byte at the end of UTF-16 becomes a replacement character",
       QByteArray("\xFF\xFE"
                  "a\x00"
                  "b",
                  5),
       {"a" + bad}},
      {"a lone byte after a UTF-16 LE mark becomes a replacement character",
       QByteArray("\xFF\xFE"
                  "s"),
       {bad}},
      {"a lone byte after a UTF-16 BE mark becomes a replacement character",
       QByteArray("\xFE\xFF"
                  "s"),
       {bad}},
      {"a zero byte is kept as a character",
       QByteArray("a\0b", 3),
       {QString("a") + QChar(0) + "b"}},
      {"a paragraph separator ends a line", QByteArray("a\u2029b"), {"a", "b"}},
      {"a line separator ends a line", QByteArray("a\u2028b"), {"a", "b"}},
      {"a separator at the end closes the last line", QByteArray("a\u2029"), {"a"}},
      {"a separator is a line end of its own, not a pair with CR or LF",
       QByteArray("a\r\u2029\u2028\nb"),
       {"a", QString(), QString(), QString(), "b"}},
      {"the separators in UTF-16",
       QByteArray("\xFF\xFE"
                  "a\x00\x28\x20\x29\x20"
                  "b\x00",
                  10),
       {"a", QString(), "b"}},
      {"the noncharacters U+FDD0 and U+FDD1 are dropped",
       QByteArray("a\uFDD0b\uFDD1c\uFDD1\uFDD0"),
       {"abc"}},
      {"noncharacters alone make no line", QByteArray("\uFDD0\uFDD1"), {}},
      {"noncharacters are dropped before the split: CR, U+FDD0, LF is one line end",
       QByteArray("a\r\uFDD0\nb\n\uFDD1"),
       {"a", "b"}},
      {"the noncharacters in UTF-16 BE",
       QByteArray("\xFE\xFF\xFD\xD0\x00"
                  "a\xFD\xD1",
                  8),
       {"a"}},
      {"other noncharacters and separators stay",
       QByteArray("\uFDD2\uFFFE\u0085\u000B\u000C\u001C\u001D\u001E"),
       {QString::fromUtf8("\uFDD2\uFFFE\u0085\u000B\u000C\u001C\u001D\u001E")}},
  };
  for (const DecodeCase& c : cases) {
    EXPECT_EQ(DecodeHelpText(c.bytes), c.lines) << c.what;
  }
}

// The characters of `text` at which `memo`, which does not wrap, starts a new block or a new line
// within one, added to `breaks`.
void AddBreaksOf(QPlainTextEdit& memo, const QString& text, std::set<char32_t>& breaks) {
  // The code point whose last UTF-16 unit is at `end - 1`.
  const auto endingAt = [&](qsizetype end) {
    return text.at(end - 1).isLowSurrogate()
               ? QChar::surrogateToUcs4(text.at(end - 2), text.at(end - 1))
               : char32_t{text.at(end - 1).unicode()};
  };
  memo.setPlainText(text);
  qsizetype start = 0;  // where the block's text starts in `text`
  for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next()) {
    // The document holds the text unchanged, but for the characters it breaks at.
    ASSERT_EQ(block.text(), text.mid(start, block.text().size())) << "at " << start;
    QTextLayout* layout = block.layout();
    QTextOption option = layout->textOption();
    option.setWrapMode(QTextOption::NoWrap);
    layout->setTextOption(option);
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLineWidth(100'000);
    }
    layout->endLayout();
    for (int k = 0; k + 1 < layout->lineCount(); ++k) {
      const QTextLine line = layout->lineAt(k);
      breaks.insert(endingAt(start + line.textStart() + line.textLength()));
    }
    start += block.text().size();
    if (block.next().isValid()) {
      ++start;  // the character that ended the block, which the document does not hold
      breaks.insert(endingAt(start));
    }
  }
  EXPECT_EQ(start, text.size());
}

// Every character at which Qt's text document, as a QPlainTextEdit lays it out, starts a new block
// or a new line within one: found by showing each character (all of Unicode but the surrogates)
// between two letters, 16384 at a time so that no line grows too wide for Qt's layout.
std::set<char32_t> CharactersAtWhichQtBreaksALine() {
  QPlainTextEdit memo;
  memo.setLineWrapMode(QPlainTextEdit::NoWrap);
  std::set<char32_t> breaks;
  QString text;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c < 0xD800 || c > 0xDFFF) {
      text += QLatin1Char('x') + QString::fromUcs4(&c, 1);
    }
    if (c % 16384 == 16383 || c == 0x10FFFF) {
      AddBreaksOf(memo, text + QLatin1Char('x'), breaks);
      text.clear();
    }
  }
  return breaks;
}

// The window's bounds hold only if the decoder ends a line at every character at which Qt's
// document breaks one, or drops the character; and it leaves every other character as it is.
TEST(DecodeHelpText, EndsALineAtOrDropsEveryCharacterAtWhichQtBreaksALine) {
  const std::set<char32_t> breaks = CharactersAtWhichQtBreaksALine();
  ASSERT_TRUE(breaks.contains(U'\n')) << "the search finds LF";
  ASSERT_TRUE(breaks.contains(U'\r')) << "the search finds CR";
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) {
      continue;
    }
    const QString character = QString::fromUcs4(&c, 1);
    const QStringList lines = DecodeHelpText((QLatin1Char('a') + character + 'b').toUtf8());
    if (breaks.contains(c)) {
      EXPECT_TRUE(lines == QStringList({"a", "b"}) || lines == QStringList({"ab"}))
          << std::hex << "U+" << static_cast<unsigned>(c) << ": " << lines.size() << " lines";
    } else if (lines != QStringList({QLatin1Char('a') + character + 'b'})) {
      ADD_FAILURE() << std::hex << "U+" << static_cast<unsigned>(c) << " was changed";
    }
  }
}

TEST(DecodeHelpText, ShippedHelpFileIsCleanUtf8OfShortLines) {
  const QByteArray bytes = ReadWholeFile<QByteArray>(TESSALINE_DATA "/help.txt", HelpFile);
  ASSERT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_FALSE(bytes.contains('\r'));
  const QStringList lines = DecodeHelpText(bytes);
  ASSERT_GT(lines.size(), 20);
  for (const QString& line : lines) {
    EXPECT_FALSE(line.contains(QChar(QChar::ReplacementCharacter))) << line.toStdString();
    EXPECT_LE(line.size(), 90) << line.toStdString();
  }
  const QString text = lines.join(QLatin1Char('\n'));
  for (const char* name : {"Remove invalid combinations", "Scores.txt"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
  }
  // The table of combinations gives each one's name, its number of dice and its points.
  for (const Combination& combination : Combinations) {
    const QString name = QString::fromUtf8(combination.Name.data(), std::ssize(combination.Name));
    const QRegularExpression row(QStringLiteral("^ +%1 +%2 +%3 ")
                                     .arg(QRegularExpression::escape(name))
                                     .arg(combination.Dice)
                                     .arg(combination.Points));
    EXPECT_TRUE(std::ranges::any_of(lines, [&](const QString& line) {
      return row.match(line).hasMatch();
    })) << name.toStdString();
  }
}

TEST(MonospaceTextFont, FixedPitchNoWiderThanConsolas) {
  for (int height : {14, 17}) {
    QFont base = QGuiApplication::font();
    base.setPixelSize(height);
    const QFont font = MonospaceTextFont(base);
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
    EXPECT_EQ(font.pixelSize(), height);
    // Consolas' characters are 0.55 of the height wide; the designed columns count on that.
    const QFontMetricsF metrics(font);
    EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("Dice combination")), 16 * 0.55 * height + 1)
        << height;
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiii")),
              metrics.horizontalAdvance(QStringLiteral("WWWW")));
  }
}

// ---- What the window holds of a text: bounded paragraphs -------------------------------------

// The paragraphs of a bounded text, and whether each is within the bound.
QStringList Paragraphs(const QStringList& lines) {
  const QStringList paragraphs = BoundedHelpText(lines).split(QLatin1Char('\n'));
  for (const QString& paragraph : paragraphs) {
    EXPECT_LE(paragraph.size(), MaxHelpLineLength);
  }
  return paragraphs;
}

TEST(BoundedHelpText, OrdinaryLinesStayAsTheyAre) {
  const QStringList lines = {QStringLiteral("Tessaline help"), QString(),
                             QString(MaxHelpLineLength, QLatin1Char('x')), QStringLiteral("end")};
  EXPECT_EQ(BoundedHelpText(lines), lines.join(QLatin1Char('\n')));
  EXPECT_EQ(BoundedHelpText({}), QString());
}

TEST(BoundedHelpText, ALongLineIsBrokenAfterItsLastBlankWithinTheBound) {
  // Words of 9 letters and a blank: the bound falls inside a word, which goes whole to the next
  // paragraph.
  QString line;
  while (line.size() < 3 * MaxHelpLineLength) {
    line += QStringLiteral("abcdefghi ");
  }
  const QStringList paragraphs = Paragraphs({line});
  ASSERT_EQ(paragraphs.join(QString()), line);
  ASSERT_GE(paragraphs.size(), 3);
  for (qsizetype i = 0; i + 1 < paragraphs.size(); ++i) {
    EXPECT_TRUE(paragraphs[i].endsWith(QLatin1Char(' '))) << i;
    EXPECT_GT(paragraphs[i].size(), MaxHelpLineLength - 10) << i;
  }
}

TEST(BoundedHelpText, ALineWithoutBlanksIsBrokenAtTheBoundButNeverInsideASurrogatePair) {
  const QString die = QString::fromUtf8("\U0001F3B2");
  const QString letters(MaxHelpLineLength - 1, QLatin1Char('a'));
  // The pair would straddle the bound: it starts the second paragraph instead.
  const QString line = letters + die + QStringLiteral("bcd");
  const QStringList paragraphs = Paragraphs({line});
  ASSERT_EQ(paragraphs.size(), 2);
  EXPECT_EQ(paragraphs[0], letters);
  EXPECT_EQ(paragraphs[1], die + QStringLiteral("bcd"));

  // Combining marks after one letter: pieces of the bound each.
  const QString accents = QStringLiteral("a") + QString(5 * MaxHelpLineLength, QChar(0x0301));
  const QStringList marks = Paragraphs({accents});
  EXPECT_EQ(marks.size(), 6);
  EXPECT_EQ(marks.join(QString()), accents);
}

TEST(BoundedHelpText, StopsAfterTheMostParagraphsWithALineThatSaysSo) {
  const QStringList exactly(MaxHelpLines, QStringLiteral("x"));
  EXPECT_EQ(Paragraphs(exactly).size(), MaxHelpLines);
  EXPECT_FALSE(BoundedHelpText(exactly).endsWith(HelpTextCutNotice()));

  QStringList more = exactly;
  more.append(QStringLiteral("beyond"));
  const QStringList paragraphs = Paragraphs(more);
  ASSERT_EQ(paragraphs.size(), MaxHelpLines + 1);
  EXPECT_EQ(paragraphs.back(), HelpTextCutNotice());
  EXPECT_EQ(HelpTextCutNotice(),
            QStringLiteral("[The help text goes on beyond what this window shows: 50000 lines.]"));
}

TEST(DecodeHelpText, StopsAfterTheLinesAsked) {
  const QByteArray bytes("a\nb\r\nc\nd");
  EXPECT_EQ(DecodeHelpText(bytes, 2), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
  EXPECT_EQ(DecodeHelpText(bytes, 0), QStringList());
  EXPECT_EQ(DecodeHelpText(bytes, 9), DecodeHelpText(bytes));
}

}  // namespace

}  // namespace tessaline
