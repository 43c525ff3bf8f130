// SPDX-License-Identifier: MIT
// Loaded into the unchanged game program with LD_PRELOAD by measure.sh. It sees what the player
// would see and when: each message box (its caption and text) and the dealt grid (the points field
// edScoreHigh hidden, the last of Game > New's visible changes). It answers each box with its
// default button, then runs the steps it was given and closes the game, writing one line per
// answer: "answer <ms since start> <peak memory KiB> <what was seen>".
//
// Environment (read by this probe only; the game itself reads none):
//   TESSALINE_PROBE_OUT    the file the lines go to
//   TESSALINE_PROBE_T0     the start, in nanoseconds of CLOCK_REALTIME (date +%s%N)
//   TESSALINE_PROBE_STEPS  once the start is over (a second without a box or a deal),
//                          comma-separated: "new" (Game > New, timed from its trigger) and
//                          "rmcwd" (delete the working directory)
//   TESSALINE_PROBE_LIMIT  seconds after which a game that never answers is ended (default 10)
#include <time.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

std::int64_t NowNs() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// The most memory the process has held so far, from the kernel's own count.
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::strtol(line.c_str() + 6, nullptr, 10);
    }
  }
  return -1;
}

std::mutex outputLock;
FILE* output = stderr;

void Say(std::int64_t since, const std::string& what) {
  const std::lock_guard<std::mutex> lock(outputLock);
  std::fprintf(output, "answer %lld %ld %s\n", static_cast<long long>((NowNs() - since) / 1000000),
               PeakKiB(), what.c_str());
  std::fflush(output);
}

QString OneLine(QString text) {
  return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

class Probe : public QObject {
 public:
  Probe(std::int64_t start, QStringList steps) : since_(start), steps_(std::move(steps)) {
    settle_.setSingleShot(true);
    settle_.setInterval(1000);
    connect(&settle_, &QTimer::timeout, this, &Probe::Finish);
  }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      if (auto* box = qobject_cast<QMessageBox*>(object)) {
        ++boxes_;
        Say(since_, "box \"" + OneLine(box->windowTitle()).toStdString() +
                        "\": " + OneLine(box->text()).toStdString());
        // As a player pressing Enter: the default button, once the box waits for input.
        QTimer::singleShot(0, box, [box] {
          if (QPushButton* button = box->defaultButton()) {
            button->click();
          } else {
            box->accept();
          }
        });
        settle_.start();
      }
    } else if (event->type() == QEvent::Hide && object->objectName() == "edScoreHigh") {
      auto* field = static_cast<QWidget*>(object);
      // Hidden by the game itself (the end of a deal), not along with its window.
      QTimer::singleShot(0, this, [this, field] {
        if (field->isHidden() && field->window()->isVisible() && !dealt_) {
          dealt_ = true;
          Say(since_, "dealt grid");
          settle_.start();
        }
      });
    }
    return false;
  }

 private:
  // The case's steps, once the start is over: up to and including the next Game > New.
  void RunSteps() {
    while (!steps_.isEmpty()) {
      const QString step = steps_.takeFirst();
      if (step == "rmcwd") {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::current_path(ignored), ignored);
      } else if (step == "new") {
        QAction* entry = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
          entry = entry != nullptr ? entry : window->findChild<QAction*>("mGameNew");
        }
        if (entry == nullptr) {
          continue;
        }
        {
          const std::lock_guard<std::mutex> lock(outputLock);
          std::fprintf(output, "step Game > New\n");
        }
        since_ = NowNs();
        const int boxes = boxes_;
        // The whole deal runs inside the trigger, a failure's box too: a return without a box
        // is a dealt grid.
        entry->trigger();
        if (boxes_ == boxes) {
          Say(since_, "dealt grid");
        }
        break;
      }
    }
    settle_.start();
  }

  // Nothing more happened for a while: the start (or the last step) is over. Runs the next
  // steps, or, with none left, ends the game: the player has seen all there is.
  void Finish() {
    if (QApplication::activeModalWidget() != nullptr) {
      settle_.start();
      return;
    }
    if (!steps_.isEmpty()) {
      RunSteps();
      return;
    }
    {
      const std::lock_guard<std::mutex> lock(outputLock);
      if (!dealt_) {
        std::fprintf(output, "state no deal was completed\n");
      }
      std::fprintf(output, "end %ld\n", PeakKiB());
      std::fflush(output);
    }
    QApplication::closeAllWindows();
  }

  std::int64_t since_;
  QStringList steps_;
  int boxes_ = 0;
  bool dealt_ = false;
  QTimer settle_;
};

void Install() {
  const char* start = std::getenv("TESSALINE_PROBE_T0");
  const std::int64_t since = start != nullptr ? std::atoll(start) : NowNs();
  if (const char* path = std::getenv("TESSALINE_PROBE_OUT")) {
    if (FILE* file = std::fopen(path, "a")) {
      output = file;
    }
  }
  const char* steps = std::getenv("TESSALINE_PROBE_STEPS");
  const char* limit = std::getenv("TESSALINE_PROBE_LIMIT");
  const int seconds = limit != nullptr ? std::atoi(limit) : 10;

  auto* probe = new Probe(
      since,
      QString::fromUtf8(steps != nullptr ? steps : "").split(QLatin1Char(','), Qt::SkipEmptyParts));
  qApp->installEventFilter(probe);
  // The game thread may be stuck (in a blocking open, a read without end, a long decode): only
  // another thread can still say so and end it.
  std::thread([seconds] {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    {
      const std::lock_guard<std::mutex> lock(outputLock);
      std::fprintf(output, "stuck %d %ld\n", seconds, PeakKiB());
      std::fflush(output);
    }
    ::_exit(4);
  }).detach();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
