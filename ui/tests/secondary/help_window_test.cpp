// SPDX-License-Identifier: MIT
// The help window: its design, the loading of "help.txt" at creation and the report when that
// fails, wrapping, and that the text cannot be changed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "files/file_kind.h"
#include "testsupport/qt/modal_box_answerer.h"
#include "testsupport/qt/qt_path.h"
#include "text/help_lines.h"
#include "text/help_text.h"
#include "text/testing/help_worst_cases.h"
#include "ui/secondary/help.h"
#include "ui/tests/secondary/secondary_test_support.h"
#include "ui/tests/secondary/unreadable_help.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

QPlainTextEdit* Memo(TfHelp& window) {
  return window.findChild<QPlainTextEdit*>(QStringLiteral("edHelp"));
}

// Creates the help window in a working directory that holds `fixture` as "help.txt".
std::unique_ptr<TfHelp> HelpWindowWith(const char* fixture, std::vector<SeenBox>* boxes) {
  const TempDir folder(TempDir::EmptyWorkingDir);
  PutHelpFile(folder, fixture);
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  auto window = std::make_unique<TfHelp>();
  *boxes = answerer.Seen();
  return window;
}

// Creates the help window in a working directory whose "help.txt" holds `bytes`; no box may come.
std::unique_ptr<TfHelp> HelpWindowWithBytes(const QByteArray& bytes) {
  const TempDir folder(TempDir::EmptyWorkingDir);
  folder.Write("help.txt", std::string_view(bytes.constData(), bytes.size()));
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  auto window = std::make_unique<TfHelp>();
  EXPECT_TRUE(answerer.Seen().empty());
  return window;
}

// The text of each block of the window's memo.
QStringList BlocksOf(TfHelp& window) {
  QStringList blocks;
  for (QTextBlock block = Memo(window)->document()->firstBlock(); block.isValid();
       block = block.next()) {
    blocks.append(block.text());
  }
  return blocks;
}

// The line after the 50000th paragraph, as the player reads it.
const char* const CutOffLine =
    "[The help text goes on beyond what this window shows: 50000 lines.]";

TEST(HelpWindow, LoadsHelpFileOfTheWorkingDirectory) {
  std::vector<SeenBox> boxes;
  // UTF-16 with CR LF: the window decodes the file, it does not only read it.
  const auto window = HelpWindowWith("utf16le_bom_crlf.txt", &boxes);
  EXPECT_TRUE(boxes.empty());
  QPlainTextEdit* memo = Memo(*window);
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(memo->blockCount(), 9);
  EXPECT_EQ(memo->document()->findBlockByNumber(0).text(), QStringLiteral("Tessaline help"));
  EXPECT_EQ(memo->document()->findBlockByNumber(5).text(),
            QString::fromUtf8("Beyond the first plane: \U0001F3B2 (a die)"));
  EXPECT_EQ(memo->document()->findBlockByNumber(8).text(), QStringLiteral("Last line"));
  EXPECT_FALSE(memo->toPlainText().contains(QLatin1Char('\r')));
  EXPECT_FALSE(memo->toPlainText().contains(QChar(0xFEFF)));
  EXPECT_FALSE(window->isVisible()) << "the window starts hidden";
}

TEST(HelpWindow, UnreadableHelpFileIsReportedAndTheWindowStillOpensEmpty) {
  const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  ASSERT_EQ(programName, QStringLiteral("secondary_tests"));
  for (const UnreadableCase& c : UnreadableHelpCases()) {
    SCOPED_TRACE(c.what);
    const TempDir folder(TempDir::EmptyWorkingDir);
    c.prepare(folder);
    ModalBoxAnswerer answerer(QMessageBox::Ok);
    TfHelp window;
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const SeenBox& box = answerer.Seen().front();
    EXPECT_EQ(box.caption, programName);
    // A full stop ends the message, added unless the system's reason ends with one.
    const QString message =
        QStringLiteral("Unable to open file \"help.txt\": ") + QString::fromStdString(c.reason);
    EXPECT_EQ(box.text, message + (message.endsWith(QLatin1Char('.')) ? "" : ".") +
                            QStringLiteral("\n\nPress OK to ignore and risk data corruption.\n"
                                           "Press Abort to kill the program."));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttons, QMessageBox::Ok | QMessageBox::Abort);
    EXPECT_EQ(box.defaultButton, QMessageBox::Ok);
    EXPECT_EQ(box.escapeButton, QMessageBox::Ok);

    // After OK the window's creation has completed: all controls are there, the memo is empty.
    QPlainTextEdit* memo = Memo(window);
    ASSERT_NE(memo, nullptr);
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_NE(window.findChild<QPushButton*>(QStringLiteral("btClose")), nullptr);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Tessaline"));
    window.ShowWindow();
    EXPECT_TRUE(window.isVisible());
    window.close();
  }
}

TEST(HelpWindowDeathTest, AbortInTheReportEndsTheProgramWithExitCodeZero) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Only the child process runs this; the fixtures folder holds no help.txt.
  const auto createWithoutHelpFile = [] {
    const WorkingDirectory fixtures(FixturePath("."));
    ModalBoxAnswerer answerer(QMessageBox::Abort);
    TfHelp window;
    std::fprintf(stderr, "the program went on after Abort\n");
    std::exit(1);
  };
  EXPECT_EXIT(createWithoutHelpFile(), ::testing::ExitedWithCode(0), "");
}

TEST(HelpWindow, DesignedGeometryAndFonts) {
  ExpectScreenDpi();
  std::vector<SeenBox> boxes;
  const auto window = HelpWindowWith("utf8_lf.txt", &boxes);
  window->ShowWindow();
  EXPECT_EQ(window->objectName(), QStringLiteral("fHelp"));
  EXPECT_EQ(window->size(), OnThisScreen(QSize(817, 508), QSize(654, 406)));
  EXPECT_EQ(window->frameGeometry().topLeft(), OnThisScreen(QPoint(423, 309), QPoint(338, 247)));

  ExpectControlsAsDesigned(*window,
                           {
                               {"Label1", QRect(9, 10, 268, 23), QRect(7, 8, 214, 18)},
                               {"edHelp", QRect(9, 48, 798, 413), QRect(7, 38, 638, 330)},
                               {"btClose", QRect(713, 472, 94, 31), QRect(570, 378, 75, 25)},
                           });

  const int height18 = OnThisScreen(18, 14);
  const int height17 = OnThisScreen(17, 14);
  EXPECT_EQ(window->font().pixelSize(), height18);
  EXPECT_EQ(window->font().family(), QApplication::font().family());

  const auto* label = window->findChild<QLabel*>(QStringLiteral("Label1"));
  EXPECT_EQ(label->text(), QStringLiteral("\"Tessaline\" application help."));
  EXPECT_EQ(label->font().pixelSize(), height17);
  EXPECT_TRUE(label->font().bold());
  EXPECT_TRUE(label->font().underline());

  const QPlainTextEdit* memo = Memo(*window);
  EXPECT_EQ(memo->font().pixelSize(), height17);
  EXPECT_TRUE(QFontInfo(memo->font()).fixedPitch());
  EXPECT_FALSE(memo->font().bold());

  const auto* button = window->findChild<QPushButton*>(QStringLiteral("btClose"));
  EXPECT_EQ(button->text(), QStringLiteral("Close"));
  EXPECT_EQ(button->font().pixelSize(), height18);
  window->close();
}

TEST(HelpWindow, LongLinesWrapWithoutHorizontalScrollBar) {
  std::vector<SeenBox> boxes;
  const auto window = HelpWindowWith("long_lines.txt", &boxes);
  window->ShowWindow();
  QCoreApplication::processEvents();
  QPlainTextEdit* memo = Memo(*window);
  ASSERT_EQ(memo->blockCount(), 64);
  EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());
  EXPECT_EQ(memo->horizontalScrollBar()->maximum(), 0);
  // 64 lines and more on screen are taller than the memo.
  EXPECT_TRUE(memo->verticalScrollBar()->isVisible());

  QAbstractTextDocumentLayout* layout = memo->document()->documentLayout();
  const qreal oneLine = layout->blockBoundingRect(memo->document()->findBlockByNumber(10)).height();
  ASSERT_GT(oneLine, 0);
  // Blocks 0 to 2 are sentences, block 3 is one word without blanks: all are broken into lines
  // no wider than the memo.
  for (int number = 0; number < 4; ++number) {
    const QTextBlock block = memo->document()->findBlockByNumber(number);
    EXPECT_GE(layout->blockBoundingRect(block).height(), 3 * oneLine) << number;
    EXPECT_GE(block.layout()->lineCount(), 3) << number;
    EXPECT_LE(block.layout()->boundingRect().width(), memo->viewport()->width()) << number;
  }
  window->close();
}

TEST(HelpWindow, ShippedHelpTextShowsWithoutWrappedLines) {
  const TempDir folder(TempDir::GameWorkingDir);  // with the game's help.txt
  ModalBoxAnswerer answerer(QMessageBox::Ok);
  TfHelp window;
  ASSERT_TRUE(answerer.Seen().empty());
  window.ShowWindow();
  QCoreApplication::processEvents();
  const QPlainTextEdit* memo = Memo(window);
  ASSERT_GT(memo->blockCount(), 20);
  // Its lines are the window's paragraphs as they are: the same text, so the same pixels.
  QFile file(QtPath(folder / "help.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(memo->toPlainText(), DecodeHelpText(file.readAll()).join(QLatin1Char('\n')));
  QAbstractTextDocumentLayout* layout = memo->document()->documentLayout();
  for (QTextBlock block = memo->document()->firstBlock(); block.isValid(); block = block.next()) {
    layout->blockBoundingRect(block);  // lays the block out
    EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
  }
  EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
  window.close();
}

TEST(HelpWindow, ShortTextHasNoScrollBars) {
  std::vector<SeenBox> boxes;
  const auto window = HelpWindowWith("utf8_lf.txt", &boxes);
  window->ShowWindow();
  QCoreApplication::processEvents();
  const QPlainTextEdit* memo = Memo(*window);
  EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
  EXPECT_FALSE(memo->horizontalScrollBar()->isVisible());
  window->close();
}

TEST(HelpWindow, TextCannotBeChangedAndTabSkipsIt) {
  std::vector<SeenBox> boxes;
  const auto window = HelpWindowWith("utf8_lf.txt", &boxes);
  window->ShowWindow();
  QPlainTextEdit* memo = Memo(*window);
  const QString before = memo->toPlainText();
  memo->setFocus();
  QTest::keyClicks(memo, QStringLiteral("xyz"));
  QTest::keyClick(memo, Qt::Key_Backspace);
  QTest::keyClick(memo, Qt::Key_Delete);
  QTest::keyClick(memo, Qt::Key_Return);
  EXPECT_EQ(memo->toPlainText(), before);
  EXPECT_TRUE(memo->isReadOnly());

  // The button is the only control the Tab key reaches.
  auto* button = window->findChild<QPushButton*>(QStringLiteral("btClose"));
  button->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), button);
  QTest::keyClick(button, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), button);
  QTest::keyClick(button, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), button);
  EXPECT_FALSE(memo->focusPolicy() & Qt::TabFocus);
  window->close();
}

// The window's limits, in numbers: paragraphs of 1024 characters at most, 50000 paragraphs at most
// and then the cut-off line, last. They are counted in the window's own document.
TEST(HelpWindow, HoldsParagraphsOf1024CharactersAndAtMost50000ThenTheCutOffLine) {
  struct LimitCase {
    const char* what;
    QByteArray bytes;
    qsizetype blocks;
    qsizetype firstSize;  // the first block's characters
    QString last;         // the last block
  };
  const LimitCase cases[] = {
      {"a line of 1024 letters is one paragraph", QByteArray(1024, 'a'), 1, 1024,
       QString(1024, QLatin1Char('a'))},
      {"a line of 1025 letters is two", QByteArray(1025, 'a'), 2, 1024, QStringLiteral("a")},
      {"a line of 1023 letters and a die is two, the die whole in the second",
       QByteArray(1023, 'a') + "\U0001F3B2", 2, 1023, QString::fromUtf8("\U0001F3B2")},
      {"50000 lines are all shown", QByteArray("x\n").repeated(49'999) + "last", 50'000, 1,
       QStringLiteral("last")},
      {"50001 lines: 50000 of them, then the cut-off line",
       QByteArray("x\n").repeated(50'000) + "beyond", 50'001, 1, QString::fromUtf8(CutOffLine)},
      {"a long line's paragraphs count each: the 50001st is cut off",
       QByteArray("x\n").repeated(49'999) + QByteArray(2049, 'a'), 50'001, 1,
       QString::fromUtf8(CutOffLine)},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto window = HelpWindowWithBytes(c.bytes);
    const QStringList blocks = BlocksOf(*window);
    ASSERT_EQ(blocks.size(), c.blocks);
    EXPECT_EQ(Memo(*window)->document()->blockCount(), c.blocks);
    EXPECT_EQ(blocks.front().size(), c.firstSize);
    EXPECT_EQ(blocks.back(), c.last);
    EXPECT_EQ(blocks.count(QString::fromUtf8(CutOffLine)), c.last == CutOffLine ? 1 : 0);
    if (c.last == CutOffLine) {
      EXPECT_EQ(blocks[49'999], c.bytes.endsWith('a') ? QString(1024, QLatin1Char('a')) : "x");
    }
  }
}

// A help file of 4 MiB (the most that is read) of one character at which Qt's text document
// breaks a line, after a letter each: in UTF-8 and in UTF-16. The window holds at most 50000
// paragraphs and the cut-off line, counted in its own document, and no paragraph holds such a
// character, which would break it again.
TEST(HelpWindow, AHelpFileOfEachBreakCharacterIsHeldToTheParagraphLimit) {
  constexpr qsizetype FileSize = 4 * 1024 * 1024;
  const QString breaking = QString::fromUtf8("\n\r\u2028\u2029\uFDD0\uFDD1");
  struct BreakCase {
    char16_t character;
    bool endsALine;  // otherwise dropped: the letters make one long line
  };
  const BreakCase cases[] = {
      {u'\u2029', true}, {u'\u2028', true}, {u'\uFDD0', false}, {u'\uFDD1', false}};
  for (const BreakCase& c : cases) {
    for (const bool utf16 : {false, true}) {
      SCOPED_TRACE(::testing::Message() << std::hex << "U+" << static_cast<unsigned>(c.character)
                                        << (utf16 ? " in UTF-16" : " in UTF-8"));
      const QString unit = QStringLiteral("x") + QChar(c.character);
      // Four bytes a unit either way; UTF-16 has its mark and one letter more at the end.
      const QByteArray bytes = utf16
                                   ? QByteArray("\xFF\xFE") +
                                         QByteArray(reinterpret_cast<const char*>(unit.utf16()), 4)
                                             .repeated(FileSize / 4 - 1) +
                                         QByteArray("x\0", 2)
                                   : unit.toUtf8().repeated(FileSize / 4);
      ASSERT_EQ(bytes.size(), FileSize);
      const auto window = HelpWindowWithBytes(bytes);
      const QStringList blocks = BlocksOf(*window);
      EXPECT_EQ(Memo(*window)->document()->blockCount(), blocks.size());
      if (c.endsALine) {
        // 1048576 lines of one letter.
        ASSERT_EQ(blocks.size(), 50'001);
        EXPECT_EQ(blocks.count(QStringLiteral("x")), 50'000);
        EXPECT_EQ(blocks.back(), QString::fromUtf8(CutOffLine));
      } else {
        // One line of 1048576 letters.
        ASSERT_EQ(blocks.size(), 1024);
        EXPECT_EQ(blocks.count(QString(1024, QLatin1Char('x'))), 1024);
      }
      for (const QString& block : blocks) {
        ASSERT_FALSE(std::ranges::any_of(block, [&](QChar k) { return breaking.contains(k); }));
      }
    }
  }
}

// The worst help files at the byte limit (one line of letters, line feeds only, combining marks
// and the others): the window holds their text in bounded paragraphs, and showing and paging it
// lays out only what has been on screen. What that costs in time is the benchmark's.
TEST(HelpWindow, WorstHelpFilesAtTheByteLimitAreHeldInBoundedParagraphs) {
  for (const WorstHelpText& c : MakeWorstHelpTexts(HelpFile.limit)) {
    SCOPED_TRACE(c.name);
    const TempDir folder(TempDir::EmptyWorkingDir);
    folder.Write("help.txt", c.bytes.toStdString());
    ModalBoxAnswerer answerer(QMessageBox::Ok);
    TfHelp window;
    EXPECT_TRUE(answerer.Seen().empty());
    QTextDocument* document = Memo(window)->document();
    ASSERT_LE(document->blockCount(), MaxHelpLines + 1);

    // The paragraphs put together again are the file's lines, up to the line that says the text
    // was cut.
    const QTextBlock last = document->lastBlock();
    const bool cut = last.text() == HelpTextCutNotice();
    QTextBlock block = document->firstBlock();
    for (const QString& line : DecodeHelpText(c.bytes, MaxHelpLines + 1)) {
      if (!block.isValid() || (cut && block == last)) {
        break;
      }
      QString joined;
      do {
        EXPECT_LE(block.text().size(), MaxHelpLineLength);
        joined += block.text();
        block = block.next();
      } while (joined.size() < line.size() && block.isValid() && !(cut && block == last));
      ASSERT_TRUE(line.startsWith(joined));
      if (joined.size() < line.size()) {
        EXPECT_TRUE(cut);
        break;
      }
    }

    window.ShowWindow();
    QCoreApplication::processEvents();
    QPlainTextEdit* memo = Memo(window);
    for (int page = 0; page < 10; ++page) {
      QTest::keyClick(memo, Qt::Key_PageDown);
    }
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    int laidOutLines = 0;
    for (QTextBlock b = document->firstBlock(); b.isValid(); b = b.next()) {
      laidOutLines += b.layout()->lineCount();
    }
    EXPECT_LE(laidOutLines, 3000);
    window.close();
  }
}

}  // namespace

}  // namespace tessaline
