#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tessaline {

// A temporary folder made the working directory for the life of the object, so that the windows
// look for their files there; the previous working directory comes back afterwards. It starts
// as a copy of the game's data folder (Scores.txt, help.txt, dices/) or, with Empty, empty.
class GameFolder {
 public:
  enum Contents { GameData, Empty };

  explicit GameFolder(Contents contents = GameData);
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  QString Path() const { return dir_.path(); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const;
  // Copies the file at `source` into the folder as `name`.
  void Copy(const QString& source, const QString& name) const;
  void Remove(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QString previous_;
};

}  // namespace tessaline
