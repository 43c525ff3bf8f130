/*
 * Fills a temporary folder, then makes it the working directory of the whole process, so nested
 * objects must end in reverse order.
 */
#include "windows/tests/support/game_folder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <stdexcept>

namespace tessaline {

GameFolder::GameFolder(Contents contents) : previous_(QDir::currentPath()) {
  if (!dir_.isValid()) {
    throw std::runtime_error("cannot make a temporary folder");
  }
  if (contents == GameData) {
    const QDir data(QStringLiteral(TESSALINE_DATA));
    QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString source = it.next();
      const QString name = data.relativeFilePath(source);
      // QFile::copy makes no parent folders, so a file in dices/ needs that folder first.
      QDir().mkpath(QFileInfo(dir_.filePath(name)).path());
      Copy(source, name);
    }
  }
  if (!QDir::setCurrent(dir_.path())) {
    throw std::runtime_error("cannot enter the temporary folder");
  }
}

GameFolder::~GameFolder() {
  // Runs before dir_ is destroyed, as Windows cannot delete a folder that is still the working
  // directory.
  QDir::setCurrent(previous_);
}

void GameFolder::Write(const QString& name, const QByteArray& bytes) const {
  QFile file(dir_.filePath(name));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    throw std::runtime_error("cannot write " + name.toStdString());
  }
}

void GameFolder::Copy(const QString& source, const QString& name) const {
  // QFile::copy never overwrites, so a name already in the folder throws; Remove it first.
  if (!QFile::copy(source, dir_.filePath(name))) {
    throw std::runtime_error("cannot copy " + source.toStdString());
  }
}

void GameFolder::Remove(const QString& name) const {
  QFile::remove(dir_.filePath(name));
}

}  // namespace tessaline
