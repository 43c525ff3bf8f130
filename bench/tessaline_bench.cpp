// SPDX-License-Identifier: MIT
// Measures what the game's deals, resets and start cost against their floors, side by side in
// one run, and prints one table of medians and ratios. Run by scripts/bench.sh, never by the
// tests; a missed target is printed, never an error.
//
//   tessaline_bench [--rounds N] [--starts N] [--help-only | --worst-only] [DATA_FOLDER]
//
// With --help-only it measures the worst help files only, not the pictures; with --worst-only the
// shipped deal and the worst pictures only.
//
// A deal (Game > New) and a reset (Game > Reset) go through the real main window on Qt's
// offscreen platform; each is timed from the menu entry's trigger to its return, which reads and
// decodes the 80 pictures and hands them to the images (their painting follows in the event
// loop, outside the time). Its floors read the same 80 files: the raw libjpeg loop decodes each
// completely into a buffer of its own, the QImageReader loop reads each into a QImage. Start-up and
// peak memory come from separate processes started from here: game_start, the game's own start,
// and bare_window, a bare window of 80 labels, each printing the moment of its first paint.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "bench/jpeg_files.h"
#include "bench/milliseconds.h"
#include "bench/picture_sets.h"
#include "bench/results_table.h"
#include "bench/start_up.h"
#include "bench/worst_cases.h"
#include "files/file_kind.h"
#include "text/testing/help_worst_cases.h"
#include "ui/app/game_application.h"
#include "ui/main_window/tessaline.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

struct PictureSet {
  const char* name;
  int side;  // 0: the shipped pictures
  int rounds;
  double dealTarget;  // the most a deal may take of the raw loop; 0: none
};

const PictureSet PictureSets[] = {
    {"shipped 50 px", 0, 101, 1.1},
    {"200 px", 200, 51, 0},
    {"1000 px", 1000, 11, 0.35},
    // The largest drawings of this kind that the Huffman limits take (jpeg_limits.h).
    {"2400 px", 2400, 5, 0.3},
};

long long checksum = 0;  // keeps the floors' work from being optimised away

// The 80 files of the grid on the board, in row order: what a deal or a reset of it reads.
std::vector<QString> FilesOfTheGrid(TfTessaline& window) {
  std::vector<QString> files;
  for (const auto& row : window.Game().Board) {
    for (const auto face : row) {
      files.push_back(QStringLiteral("dices/dice%1.jpg").arg(face));
    }
  }
  return files;
}

// Each picture gets pixels of its own, as any decoded picture does; at 2400 px that is 23 MB a
// picture, whose fresh pages cost as much as the decoding itself.
void RawLoop(const std::vector<QString>& files) {
  for (const QString& file : files) {
    checksum += DecodeFully(ReadFileBytes(file.toStdString())).pixels[0];
  }
}

void ReaderLoop(const std::vector<QString>& files) {
  for (const QString& file : files) {
    QImageReader reader(file);
    const QImage image = reader.read();
    if (image.isNull()) {
      throw std::runtime_error("QImageReader: " + reader.errorString().toStdString());
    }
    checksum += image.pixel(0, 0);
  }
}

// A deal or a reset that fails shows a modal box, which nobody here can answer: report it and end.
void EndOnAnyBox() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      std::fprintf(stderr, "tessaline_bench: the game showed \"%s\"\n", qPrintable(box->text()));
      std::_Exit(1);
    }
  });
  timer->start(50);
}

QAction* Entry(TfTessaline& window, const char* name) {
  auto* entry = window.findChild<QAction*>(QString::fromLatin1(name));
  if (entry == nullptr) {
    throw std::runtime_error(std::string("no menu entry ") + name);
  }
  return entry;
}

// Deals and resets in `folder`, interleaved round by round with the two floors.
void MeasureDeals(TfTessaline& window, const PictureSet& set, const QString& folder,
                  bool withReader, std::vector<Result>& results) {
  QDir::setCurrent(folder);
  QAction* deal = Entry(window, "mGameNew");
  QAction* reset = Entry(window, "mGameReset");
  std::vector<double> deals, resets, raw, reader;
  for (int round = -1; round < set.rounds; ++round) {  // round -1 warms up
    const double dealt = Milliseconds([&] { deal->trigger(); });
    QCoreApplication::processEvents();
    const std::vector<QString> files = FilesOfTheGrid(window);
    const double rawLoop = Milliseconds([&] { RawLoop(files); });
    const double readerLoop = withReader ? Milliseconds([&] { ReaderLoop(files); }) : 0;
    const double reset_ = Milliseconds([&] { reset->trigger(); });
    QCoreApplication::processEvents();
    if (round >= 0) {
      deals.push_back(dealt);
      resets.push_back(reset_);
      raw.push_back(rawLoop);
      reader.push_back(readerLoop);
    }
  }
  const std::string name = set.name;
  const double rawMedian = Median(raw);
  const double readerMedian = Median(reader);
  const double dealMedian = Median(deals);
  const double resetMedian = Median(resets);
  results.push_back(
      {"deal, " + name, dealMedian, "raw libjpeg loop", rawMedian, "ms", set.dealTarget, 0});
  if (withReader) {
    results.push_back({"deal, " + name, dealMedian, "QImageReader loop", readerMedian, "ms", 0, 0});
  }
  results.push_back({"reset, " + name, resetMedian, "raw libjpeg loop", rawMedian, "ms", 0, 0});
  if (withReader) {
    results.push_back(
        {"reset, " + name, resetMedian, "QImageReader loop", readerMedian, "ms", 0, 0});
  }
}

// Deals and resets of the worst pictures of one kind, against the shipped deal of this run and
// the target of half a second.
void MeasureWorstDeals(TfTessaline& window, const std::string& name, const QString& folder,
                       int rounds, double shippedDeal, std::vector<Result>& results) {
  QDir::setCurrent(folder);
  QAction* deal = Entry(window, "mGameNew");
  QAction* reset = Entry(window, "mGameReset");
  std::vector<double> deals, resets;
  for (int round = -1; round < rounds; ++round) {
    const double dealt = Milliseconds([&] { deal->trigger(); });
    QCoreApplication::processEvents();
    const double reset_ = Milliseconds([&] { reset->trigger(); });
    QCoreApplication::processEvents();
    if (round >= 0) {
      deals.push_back(dealt);
      resets.push_back(reset_);
    }
  }
  const std::string work = "worst " + name + " picture at its limits";
  results.push_back(
      {"deal, " + work, Median(deals), "deal, shipped 50 px", shippedDeal, "ms", 0, 0, 500});
  results.push_back(
      {"reset, " + work, Median(resets), "deal, shipped 50 px", shippedDeal, "ms", 0, 0, 500});
}

// The help window opened with each worst help.txt, and the game's start with it, against the
// shipped help.txt.
void MeasureHelpCases(const QString& data, const QTemporaryDir& root, int runs,
                      std::vector<Result>& results) {
  const QString programs = QCoreApplication::applicationDirPath();
  const QString helpOpen = programs + QStringLiteral("/help_open");
  const QString game = programs + QStringLiteral("/game_start");
  struct Case {
    std::string name;
    QString folder;
  };
  std::vector<Case> cases = {{"shipped help.txt", root.filePath(QStringLiteral("help_shipped"))}};
  CopyGameData(data, cases.front().folder);
  int number = 0;
  for (const WorstHelpText& text : MakeWorstHelpTexts(HelpFile.limit)) {
    const QString folder = root.filePath(QStringLiteral("help_%1").arg(++number));
    MakeHelpCase(data, folder, text.bytes);
    cases.push_back({std::string("help.txt of ") + text.name, folder});
  }
  std::vector<double> opens, steps, openMiB, startMs, startMiB;
  for (const Case& c : cases) {
    std::fprintf(stderr, "opening the help window, %s...\n", c.name.c_str());
    std::vector<double> open, step, peak, start, startPeak;
    for (int run = 0; run < runs; ++run) {
      const HelpOpening opening = RunHelpOpen(helpOpen, c.folder);
      open.push_back(opening.openMs);
      step.push_back(opening.worstStepMs);
      peak.push_back(opening.peakMiB);
      const StartUp started = RunStartUp(game, c.folder);
      start.push_back(started.milliseconds);
      startPeak.push_back(started.peakMiB);
    }
    opens.push_back(Median(open));
    steps.push_back(Median(step));
    openMiB.push_back(Median(peak));
    startMs.push_back(Median(start));
    startMiB.push_back(Median(startPeak));
  }
  for (std::size_t i = 1; i < cases.size(); ++i) {
    const std::string& name = cases[i].name;
    results.push_back(
        {"help open, " + name, opens[i], "help open, shipped", opens[0], "ms", 0, 0, 1000});
    results.push_back({"help slowest page or wheel step, " + name, steps[i], "the same, shipped",
                       steps[0], "ms", 0, 0, 100});
    // The help window is made at the start, so the worst help file may slow it only a little.
    results.push_back({"start-up to the first grid, " + name, startMs[i], "start-up, shipped",
                       startMs[0], "ms", 0, 0, 300});
    results.push_back({"peak memory at the first grid, " + name, startMiB[i],
                       "peak memory, shipped", startMiB[0], "MiB", 0, 0, 200});
    results.push_back({"peak memory of the help window, " + name, openMiB[i], "the same, shipped",
                       openMiB[0], "MiB", 0, 0, 200});
  }
}

void MeasureStartUps(const QString& shipped, const QString& large, int starts,
                     std::vector<Result>& results) {
  const QString programs = QCoreApplication::applicationDirPath();
  const QString game = programs + QStringLiteral("/game_start");
  const QString bare = programs + QStringLiteral("/bare_window");
  std::vector<double> gameMs, bareMs, gameMiB, bareMiB, largeMiB;
  for (int start = -1; start < starts; ++start) {  // start -1 warms the file cache
    const StartUp g = RunStartUp(game, shipped);
    const StartUp b = RunStartUp(bare, shipped);
    if (start >= 0) {
      gameMs.push_back(g.milliseconds);
      bareMs.push_back(b.milliseconds);
      gameMiB.push_back(g.peakMiB);
      bareMiB.push_back(b.peakMiB);
    }
  }
  for (int start = 0; start < std::max(1, starts / 3); ++start) {
    largeMiB.push_back(RunStartUp(game, large).peakMiB);
  }
  const double bareMedian = Median(bareMiB);
  results.push_back({"start-up to the first dealt grid painted", Median(gameMs),
                     "bare window, first paint", Median(bareMs), "ms", 1.2, 0});
  results.push_back({"peak memory after the first deal", Median(gameMiB),
                     "bare window, first paint", bareMedian, "MiB", 1.1, 0});
  results.push_back({std::string("peak memory after a ") + std::rbegin(PictureSets)->name + " deal",
                     Median(largeMiB), "bare window, first paint", bareMedian, "MiB", 0, 16});
}

void PrintResults(const std::vector<Result>& results) {
  std::printf(
      "Medians; every ratio is the game's figure over its floor, measured in this run.\n\n");
  PrintTable(results);
  std::printf("\n(checksum %lld)\n", checksum);
}

int Run(int argc, char** argv) {
  QString data = QStringLiteral(TESSALINE_DATA);
  int rounds = 0;  // 0: each set's own
  int starts = 15;
  int worstRounds = 5;
  bool helpOnly = false;
  bool worstOnly = false;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QStringLiteral("--rounds") && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
    } else if (arg == QStringLiteral("--starts") && i + 1 < argc) {
      starts = std::max(1, std::atoi(argv[++i]));
    } else if (arg == QStringLiteral("--help-only")) {
      helpOnly = true;
    } else if (arg == QStringLiteral("--worst-only")) {
      worstOnly = true;
    } else {
      data = QDir(arg).absolutePath();
    }
  }

  const bool withReader = QImageReader::supportedImageFormats().contains("jpeg");
  if (!withReader) {
    std::fprintf(stderr, "Qt's JPEG image plugin is missing: no QImageReader figures\n");
  }

  QTemporaryDir root;
  if (!root.isValid()) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  std::vector<Result> results;
  if (helpOnly) {
    MeasureHelpCases(data, root, std::max(1, starts / 5), results);
    PrintResults(results);
    return 0;
  }
  // The shipped set first, alone with --worst-only.
  const std::size_t sets = worstOnly ? 1 : std::size(PictureSets);
  std::vector<QString> folders;
  for (const PictureSet& set : std::span(PictureSets).first(sets)) {
    const QString folder = root.filePath(QString::fromLatin1(set.name).replace(' ', '_'));
    if (set.side == 0) {
      CopyGameData(data, folder);
    } else {
      std::fprintf(stderr, "making the %s pictures...\n", set.name);
      MakePictureSet(data, folder, set.side);
    }
    folders.push_back(folder);
  }

  // The windows are made in the first folder, where the first activation reads Scores.txt and
  // deals; the sets differ only in dices/, which every deal reads anew.
  QDir::setCurrent(folders.front());
  EndOnAnyBox();
  Program program;
  TfTessaline& window = program.fTessaline();
  window.show();
  QElapsedTimer waited;
  waited.start();
  while (window.Game().Board[0][0] == 0 && waited.elapsed() < 10000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  if (window.Game().Board[0][0] == 0) {
    throw std::runtime_error("the main window never dealt");
  }

  for (std::size_t i = 0; i < sets; ++i) {
    PictureSet set = PictureSets[i];
    if (rounds > 0) {
      set.rounds = rounds;
      worstRounds = rounds;
    }
    std::fprintf(stderr, "timing deals and resets, %s (%d rounds)...\n", set.name, set.rounds);
    MeasureDeals(window, set, folders[i], withReader, results);
  }
  const double shippedDeal = results.front().game;
  for (const WorstCoding coding : WorstCodings) {
    for (const int faces : {6, 1}) {
      const QString folder =
          root.filePath(QStringLiteral("worst_%1_%2").arg(static_cast<int>(coding)).arg(faces));
      const std::string name =
          std::string(WorstCodingName(coding)) + (faces == 1 ? " (one face)" : "");
      std::fprintf(stderr, "making and timing the worst %s pictures (%d rounds)...\n", name.c_str(),
                   worstRounds);
      MakeWorstPictureSet(data, folder, coding, faces);
      MeasureWorstDeals(window, name, folder, worstRounds, shippedDeal, results);
    }
  }
  if (worstOnly) {
    PrintResults(results);
    return 0;
  }
  std::fprintf(stderr, "timing start-ups (%d each)...\n", starts);
  MeasureStartUps(folders.front(), folders.back(), starts, results);
  window.hide();
  MeasureHelpCases(data, root, std::max(1, starts / 5), results);
  PrintResults(results);
  return 0;
}

}  // namespace
}  // namespace tessaline

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // the started programs inherit it too
  }
  tessaline::PrepareScaling();
  QApplication application(argc, argv);
  try {
    return tessaline::Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tessaline_bench: %s\n", error.what());
    return 1;
  }
}
