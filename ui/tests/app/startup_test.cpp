// SPDX-License-Identifier: MIT
// The program's start and end, run in a child process so that its exit code can be seen. The test
// program starts itself again with "--child SCENARIO" in a prepared game folder; the child starts
// the game exactly as main() does, answers its boxes, and prints what it saw, one line each.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <string>

#include "testsupport/default_scores.h"
#include "testsupport/fixture_path.h"
#include "testsupport/qt/modal_box_answerer.h"
#include "testsupport/qt/process_wait.h"
#include "testsupport/qt/qt_path.h"
#include "testsupport/system_text.h"
#include "testsupport/temp_dir.h"
#include "ui/app/game_application.h"
#include "ui/app/run_game.h"
#include "ui/main_window/dice_image.h"
#include "ui/main_window/tessaline.h"
#include "ui/platform/error_report.h"
#include "ui/secondary/help.h"
#include "ui/secondary/scores.h"
#include "ui/testing/design_picture.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

using test::DefaultPointsText;
using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// ---- The child ----

void Say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

QString OneLine(QString text) {
  return text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

bool ShowsStoredDesign(TfTessaline& window) {
  for (int row = 0; row < Rows; ++row) {
    for (int col = 0; col < Columns; ++col) {
      if (window.DiceImageAt(row, col)->Picture() != DesignPicture(std::max(1, 6 - row))) {
        return false;
      }
    }
  }
  return true;
}

bool Dealt(TfTessaline& window) {
  for (const auto& row : window.Game().Board) {
    for (const std::int32_t face : row) {
      if (face < 1 || face > 6) {
        return false;
      }
    }
  }
  return true;
}

// The sizes of a window's icon, "16,24,...", and whether its 48 x 48 image is the installed
// hicolor icon of that size.
QString IconOf(const QWidget& window) {
  const QIcon icon = window.windowIcon();
  QStringList sizes;
  for (const QSize size : icon.availableSizes()) {
    sizes << QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
  }
  const QImage installed(QtPath(FixturePath("48x48/apps/org.tessaline.Tessaline.png")));
  const bool same = !installed.isNull() &&
                    icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32) ==
                        installed.convertToFormat(QImage::Format_ARGB32);
  return QStringLiteral("%1 %2 %3")
      .arg(icon.isNull() ? "null" : "set", sizes.join(','), same ? "same" : "other");
}

void Trigger(TfTessaline& window, const char* entry) {
  window.findChild<QAction*>(QString::fromLatin1(entry))->trigger();
}

int RunChild(int argc, char** argv, const QString& scenario) {
  PrepareScaling();
  GameApplication application(argc, argv);

  // Ends a child that hangs, so that the test fails instead of waiting.
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [] {
    Say(QStringLiteral("TIMEOUT"));
    std::fflush(nullptr);
    std::_Exit(3);
  });
  watchdog.start(30000);

  std::unique_ptr<Program> program;
  ModalBoxAnswerer answerer(scenario == "abort" ? QMessageBox::Abort : QMessageBox::Ok);
  answerer.OnBox([&](const SeenBox& box) {
    Say(QStringLiteral("BOX %1|%2|%3|%4|%5")
            .arg(box.caption, OneLine(box.text))
            .arg(static_cast<int>(box.icon))
            .arg(static_cast<int>(box.buttons))
            .arg(static_cast<int>(box.defaultButton)));
    Say(QStringLiteral("MAIN-SHOWN %1").arg(program && program->fTessaline().isVisible()));
    if (program) {
      Say(QStringLiteral("DESIGN %1").arg(ShowsStoredDesign(program->fTessaline())));
      Say(QStringLiteral("SCORE %1")
              .arg(program->fTessaline().findChild<QLineEdit*>("edScore")->text()));
    }
  });

  // The scenario's steps, each run once the main window is shown and no box is open.
  std::vector<std::function<void()>> steps;
  if (scenario == "badpoints") {
    steps.push_back([&] {
      TfTessaline& window = program->fTessaline();
      Say(QStringLiteral("DEALT %1").arg(Dealt(window)));
      Say(QStringLiteral("DESIGN %1").arg(ShowsStoredDesign(window)));
      auto* table = program->fScores().findChild<QTableWidget*>("stScores");
      Say(QStringLiteral("POINTS %1|%2").arg(table->item(1, 1)->text(), table->item(2, 1)->text()));
      Trigger(window, "mGameNew");
      Say(QStringLiteral("DEALT %1").arg(Dealt(window)));
      Trigger(window, "mGameExit");
    });
  } else if (scenario == "nohelp" || scenario == "exit-with-help") {
    steps.push_back([&] {
      TfTessaline& window = program->fTessaline();
      Say(QStringLiteral("DEALT %1").arg(Dealt(window)));
      auto* memo = program->fHelp().findChild<QPlainTextEdit*>("edHelp");
      Say(QStringLiteral("HELP-LINES %1")
              .arg(memo->toPlainText().isEmpty() ? 0 : memo->blockCount()));
      Trigger(window, "mHelpHelp");
      Say(QStringLiteral("HELP-SHOWN %1").arg(program->fHelp().isVisible()));
      Trigger(window, "mGameExit");
    });
  } else if (scenario == "icons") {
    steps.push_back([&] {
      Say(QStringLiteral("ICON main %1").arg(IconOf(program->fTessaline())));
      Say(QStringLiteral("ICON scores %1").arg(IconOf(program->fScores())));
      Say(QStringLiteral("ICON help %1").arg(IconOf(program->fHelp())));
      Trigger(program->fTessaline(), "mGameExit");
    });
  } else if (scenario == "qt-options") {
    steps.push_back([&] {
      TfTessaline& window = program->fTessaline();
      // The caption as the window system shows it.
      Say(QStringLiteral("CAPTION %1").arg(window.windowHandle()->title()));
      const QRect frame = window.frameGeometry();
      Say(QStringLiteral("AT %1,%2").arg(frame.x()).arg(frame.y()));
      Say(QStringLiteral("CLIENT %1x%2")
              .arg(window.centralWidget()->width())
              .arg(window.centralWidget()->height()));
      Say(QStringLiteral("MIRRORED %1").arg(window.isRightToLeft()));
      window.close();
    });
  } else if (scenario == "closebox") {
    steps.push_back([&] {
      Say(QStringLiteral("DEALT %1").arg(Dealt(program->fTessaline())));
      program->fTessaline().close();
    });
  }
  QTimer stepper;
  bool activated = false;
  QObject::connect(&stepper, &QTimer::timeout, [&] {
    // The steps wait for the main window's first activation to have been handled: the window
    // system may deliver it a moment after the window shows, and the window handles it one turn
    // of the event loop later, before the next tick. A box shown means it was delivered.
    if (program && !activated) {
      activated = program->fTessaline().isActiveWindow() || !answerer.Seen().empty();
      return;
    }
    if (activated && !steps.empty() && program->fTessaline().isVisible() &&
        QApplication::activeModalWidget() == nullptr) {
      auto step = steps.front();
      steps.erase(steps.begin());
      step();
    }
  });
  stepper.start(20);

  // The same start as main().
  program = std::make_unique<Program>();
  program->Run();
  Say(QStringLiteral("RUN-RETURNED"));
  return 0;
}

#ifndef _WIN32
// What a write to a closed pipe would do to the game now: "ignored" or "ends the game".
QString SigpipeNow() {
  struct sigaction now {};
  sigaction(SIGPIPE, nullptr, &now);
  return now.sa_handler == SIG_IGN ? QStringLiteral("ignored") : QStringLiteral("ends the game");
}

// The game started through RunGame as main() starts it, from a SIGPIPE that ends the process
// (whatever the test program passed on): the desktop entry it names, and SIGPIPE, which must stay
// ignored once the windows are made, after the first deal, and after a new deal, the help window,
// the About box and the score table window.
int RunGameChild(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_DFL);
  std::unique_ptr<QTimer> stepper;
  std::unique_ptr<ModalBoxAnswerer> answerer;
  return RunGame(argc, argv, [&](Program& program) {
    Say(QStringLiteral("DESKTOP-ENTRY %1").arg(QGuiApplication::desktopFileName()));
    Say(QStringLiteral("WINDOWS-MADE %1").arg(SigpipeNow()));
    answerer = std::make_unique<ModalBoxAnswerer>(QMessageBox::Ok);
    stepper = std::make_unique<QTimer>();
    QObject::connect(stepper.get(), &QTimer::timeout, [&program, step = 0]() mutable {
      TfTessaline& window = program.fTessaline();
      if (!Dealt(window) || QApplication::activeModalWidget() != nullptr) {
        return;
      }
      switch (step++) {
        case 0:
          Say(QStringLiteral("DEALT %1").arg(SigpipeNow()));
          Trigger(window, "mGameNew");
          Say(QStringLiteral("NEW %1").arg(SigpipeNow()));
          Trigger(window, "mHelpHelp");
          Say(QStringLiteral("HELP-SHOWN %1 %2")
                  .arg(program.fHelp().isVisible())
                  .arg(SigpipeNow()));
          Trigger(window, "mHelpScores");
          Say(QStringLiteral("SCORES-SHOWN %1 %2")
                  .arg(program.fScores().isVisible())
                  .arg(SigpipeNow()));
          Trigger(window, "mHelpAbout");
          break;
        default:
          Say(QStringLiteral("ABOUT-CLOSED %1").arg(SigpipeNow()));
          Trigger(window, "mGameExit");
          break;
      }
    });
    stepper->start(20);
  });
}
#endif

// ---- The tests ----

struct ChildRun {
  int exitCode = -1;
  bool crashed = false;
  QStringList lines;
};

ChildRun RunScenario(const QString& scenario, const QStringList& options = {}) {
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments(QStringList{QStringLiteral("--child"), scenario} + options);
  child.setWorkingDirectory(QDir::currentPath());
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start();
  ChildRun run;
  if (!WaitUntilFinished(child, std::chrono::seconds(60))) {
    child.kill();
    WaitUntilFinished(child, std::chrono::seconds(30));
    run.lines << QStringLiteral("NOT FINISHED");
  }
  run.exitCode = child.exitCode();
  run.crashed = child.exitStatus() != QProcess::NormalExit;
  // Windows' text mode ends the child's lines with CR LF.
  for (const QByteArray& line : child.readAllStandardOutput().replace("\r\n", "\n").split('\n')) {
    if (!line.isEmpty()) {
      run.lines << QString::fromUtf8(line);
    }
  }
  return run;
}

void ExpectExitCodeZero(const ChildRun& run) {
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.exitCode, 0);
}

std::vector<std::string> Lines(const ChildRun& run) {
  std::vector<std::string> lines;
  for (const QString& line : run.lines) {
    lines.push_back(line.toStdString());
  }
  return lines;
}

std::string ReportBox(const QString& message) {
  return QStringLiteral("BOX %1|%2|%3|%4|%5")
      .arg(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(),
           OneLine(UnhandledErrorText(message)))
      .arg(static_cast<int>(QMessageBox::Critical))
      .arg(static_cast<int>(QMessageBox::Ok | QMessageBox::Abort))
      .arg(static_cast<int>(QMessageBox::Ok))
      .toStdString();
}

// The shipped Scores.txt with the line of `category` replaced, or left out when `replacement` is
// null.
QByteArray ShippedScoresWith(Category category, const QByteArray& replacement) {
  QByteArray file;
  for (Category k = 0; k < CategoryCount; ++k) {
    if (k != category) {
      file += QByteArray::fromStdString(test::DefaultScoreLine(k)) + '\n';
    } else if (!replacement.isNull()) {
      file += replacement + '\n';
    }
  }
  return file;
}

TEST(Startup, SevenCategoriesShowTheFileErrorOverTheStoredDesignThenEnd) {
  const TempDir folder(TempDir::GameWorkingDir);
  folder.Write("Scores.txt", (ShippedScoresWith(CategoryCount - 1, QByteArray())).toStdString());
  const ChildRun run = RunScenario(QStringLiteral("seven"));
  ExpectExitCodeZero(run);
  EXPECT_EQ(Lines(run), (std::vector<std::string>{
                            QStringLiteral("BOX File error|Missing score category!|%1|%2|%3")
                                .arg(static_cast<int>(QMessageBox::Critical))
                                .arg(static_cast<int>(QMessageBox::Ok))
                                .arg(static_cast<int>(QMessageBox::Ok))
                                .toStdString(),
                            "MAIN-SHOWN 1", "DESIGN 1", "SCORE 0"}));
}

TEST(Startup, ABadPointsFieldIsReportedAndTheGameCanStillBeDealt) {
  const TempDir folder(TempDir::GameWorkingDir);
  // The points field of the second line holds "x".
  const QByteArray badLine =
      QByteArray::fromStdString(test::DefaultName(TwoPairs)).leftJustified(21) + 'x';
  folder.Write("Scores.txt", (ShippedScoresWith(TwoPairs, badLine)).toStdString());
  const ChildRun run = RunScenario(QStringLiteral("badpoints"));
  ExpectExitCodeZero(run);
  EXPECT_EQ(Lines(run), (std::vector<std::string>{
                            ReportBox(QStringLiteral("\"x\" is an invalid integer")),
                            "MAIN-SHOWN 1", "DESIGN 1", "SCORE 0",
                            // After OK: no deal, and the first category reached the score table.
                            "DEALT 0", "DESIGN 1",
                            "POINTS " + DefaultPointsText(Pair) + "|" + DefaultPointsText(TwoPairs),
                            "DEALT 1", "RUN-RETURNED"}));
}

TEST(Startup, AbortInTheReportEndsTheProgramAtOnce) {
  const TempDir folder(TempDir::GameWorkingDir);
  folder.Remove("Scores.txt");
  const ChildRun run = RunScenario(QStringLiteral("abort"));
  ExpectExitCodeZero(run);
  EXPECT_THAT(Lines(run), Contains(ReportBox(QStringLiteral("File not found"))));
  EXPECT_THAT(Lines(run), Not(Contains("RUN-RETURNED")));
}

TEST(Startup, AMissingHelpFileIsReportedBeforeTheMainWindowShows) {
  const TempDir folder(TempDir::GameWorkingDir);
  folder.Remove("help.txt");
  const ChildRun run = RunScenario(QStringLiteral("nohelp"));
  ExpectExitCodeZero(run);
  ASSERT_GE(run.lines.size(), 2);
  EXPECT_EQ(Lines(run)[0], ReportBox(QStringLiteral("Unable to open file \"help.txt\": ") +
                                     QString::fromStdString(MissingFileText())));
  EXPECT_EQ(Lines(run)[1], "MAIN-SHOWN 0");
  EXPECT_THAT(Lines(run), Contains("DEALT 1"));
  EXPECT_THAT(Lines(run), Contains("HELP-LINES 0"));
  EXPECT_EQ(Lines(run).back(), "RUN-RETURNED");
}

TEST(Startup, ExitWithTheHelpWindowOpenEndsTheProgram) {
  const TempDir folder(TempDir::GameWorkingDir);
  const ChildRun run = RunScenario(QStringLiteral("exit-with-help"));
  ExpectExitCodeZero(run);
  EXPECT_THAT(Lines(run), Not(Contains(HasSubstr("BOX"))));
  EXPECT_THAT(Lines(run), Contains("DEALT 1"));
  EXPECT_THAT(Lines(run), Not(Contains("HELP-LINES 0")));
  EXPECT_THAT(Lines(run), Contains("HELP-SHOWN 1"));
  ASSERT_FALSE(run.lines.isEmpty());
  EXPECT_EQ(Lines(run).back(), "RUN-RETURNED");
}

TEST(Startup, TheCloseBoxEndsTheProgram) {
  const TempDir folder(TempDir::GameWorkingDir);
  const ChildRun run = RunScenario(QStringLiteral("closebox"));
  ExpectExitCodeZero(run);
  EXPECT_EQ(Lines(run), (std::vector<std::string>{"DEALT 1", "RUN-RETURNED"}));
}

TEST(Startup, EveryWindowShowsTheDieIconInAllItsSizes) {
  const TempDir folder(TempDir::GameWorkingDir);
  const ChildRun run = RunScenario(QStringLiteral("icons"));
  ExpectExitCodeZero(run);
  const std::string icon = "set 16x16,24x24,32x32,48x48,64x64,128x128,256x256 same";
  EXPECT_EQ(Lines(run), (std::vector<std::string>{"ICON main " + icon, "ICON scores " + icon,
                                                  "ICON help " + icon, "RUN-RETURNED"}));
}

#ifndef _WIN32
// SIGPIPE is ignored from the start, and nothing that runs later sets it back.
TEST(Startup, SigpipeStaysIgnoredAfterTheWindowsAndTheirEvents) {
  const TempDir folder(TempDir::GameWorkingDir);
  const ChildRun run = RunScenario(QStringLiteral("run-game"));
  ExpectExitCodeZero(run);
  ASSERT_FALSE(run.lines.isEmpty());
  const std::vector<std::string> lines = Lines(run);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()),
            (std::vector<std::string>{"WINDOWS-MADE ignored", "DEALT ignored", "NEW ignored",
                                      "HELP-SHOWN 1 ignored", "SCORES-SHOWN 1 ignored",
                                      "ABOUT-CLOSED ignored"}));
}

// The desktops match the windows to the installed desktop entry by its file name.
TEST(Startup, TheGameNamesItsDesktopEntry) {
  const TempDir folder(TempDir::GameWorkingDir);
  const ChildRun run = RunScenario(QStringLiteral("run-game"));
  ExpectExitCodeZero(run);
  ASSERT_FALSE(run.lines.isEmpty());
  EXPECT_EQ(Lines(run).front(), "DESKTOP-ENTRY org.tessaline.Tessaline");
}
#endif

// The game reads no command line: not even Qt's own options change its window.
TEST(Startup, QtsCommandLineOptionsChangeNothing) {
  const TempDir folder(TempDir::GameWorkingDir);
  const ChildRun run =
      RunScenario(QStringLiteral("qt-options"),
                  {"-qwindowtitle", "Changed", "-qwindowgeometry", "300x200+5+5", "-reverse"});
  ExpectExitCodeZero(run);
  EXPECT_EQ(Lines(run), (std::vector<std::string>{"CAPTION Tessaline", "AT 297,125",
                                                  "CLIENT 566x532", "MIRRORED 0", "RUN-RETURNED"}));
}

}  // namespace
}  // namespace tessaline

int main(int argc, char** argv) {
#ifndef _WIN32
  if (argc >= 3 && QByteArray(argv[1]) == "--child" && QByteArray(argv[2]) == "run-game") {
    return tessaline::RunGameChild(argc, argv);
  }
#endif
  if (argc >= 3 && QByteArray(argv[1]) == "--child") {
    return tessaline::RunChild(argc, argv, QString::fromLocal8Bit(argv[2]));
  }
  QCoreApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
