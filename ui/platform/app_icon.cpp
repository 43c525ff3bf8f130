// SPDX-License-Identifier: MIT
#include "ui/platform/app_icon.h"

#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// Makes the icon files compiled into the static windows library known to Qt's resource system.
// Outside any namespace, as Q_INIT_RESOURCE requires.
static void InitIconResource() {
  Q_INIT_RESOURCE(app_icon);
}

namespace tessaline {

namespace {

struct IconFile {
  QString path;
  QSize size;
};

// Qt's own icon of the files, made when something first asks for the icon's pictures or sizes.
// Qt decodes every file as it is added, and finding the reader for them loads image plugins; a
// window that never shows its icon (the offscreen platform, a desktop that draws no title bars)
// would pay for seven pictures at every start.
class DeferredIconEngine : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::vector<IconFile> files) : files_(std::move(files)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    // QIcon has already fitted `rect` to the picture's size, so the icon fills it as it is.
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, 1.0, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    // `size` is in device pixels; QIcon asks its engine for size x scale again.
    return scale > 1.0 ? Icon().pixmap(size / scale, scale, mode, state)
                       : pixmap(size, mode, state);
  }
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
    Icon().addPixmap(pixmap, mode, state);
  }
  void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode,
               QIcon::State state) override {
    Icon().addFile(fileName, size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // The files are built into the program, so the icon always has its pictures.
  bool isNull() override { return files_.empty() && (!icon_ || icon_->isNull()); }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  DeferredIconEngine(const DeferredIconEngine&) = default;

  QIcon& Icon() {
    if (!icon_) {
      icon_.emplace();
      for (const IconFile& file : files_) {
        icon_->addFile(file.path, file.size);
      }
    }
    return *icon_;
  }

  std::vector<IconFile> files_;
  std::optional<QIcon> icon_;
};

}  // namespace

QIcon TessalineIcon() {
  InitIconResource();
  // Each file is named after its size: 16.png is 16 x 16. They are added from the smallest up.
  std::vector<int> sizes;
  for (const QFileInfo& file : QDir(QStringLiteral(":/icon")).entryInfoList(QDir::Files)) {
    sizes.push_back(file.completeBaseName().toInt());
  }
  std::sort(sizes.begin(), sizes.end());
  std::vector<IconFile> files;
  for (const int size : sizes) {
    files.push_back({QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size)});
  }
  return QIcon(new DeferredIconEngine(std::move(files)));
}

}  // namespace tessaline
