#include "windows/tests/support/game_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <stdexcept>

GameFolder::GameFolder() : previous_(QDir::currentPath()) {
  if (!dir_.isValid()) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  const QDir data(QStringLiteral(TESSALINE_DATA));
  QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString target = dir_.filePath(data.relativeFilePath(source));
    QDir().mkpath(QFileInfo(target).path());
    if (!QFile::copy(source, target)) {
      throw std::runtime_error("cannot copy " + source.toStdString());
    }
  }
  QDir::setCurrent(dir_.path());
}

GameFolder::~GameFolder() {
  QDir::setCurrent(previous_);
}

void GameFolder::Write(const QString& name, const QByteArray& bytes) const {
  QFile file(dir_.filePath(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    throw std::runtime_error("cannot write " + name.toStdString());
  }
}

void GameFolder::Remove(const QString& name) const {
  QFile::remove(dir_.filePath(name));
}
