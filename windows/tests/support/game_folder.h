#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A temporary copy of the game's data folder (Scores.txt, help.txt, dices/), made the working
// directory for the life of the object; the previous working directory comes back afterwards.
class GameFolder {
 public:
  GameFolder();
  ~GameFolder();
  GameFolder(const GameFolder&) = delete;
  GameFolder& operator=(const GameFolder&) = delete;

  QString Path() const { return dir_.path(); }
  QString FilePath(const QString& name) const { return dir_.filePath(name); }
  void Write(const QString& name, const QByteArray& bytes) const;
  void Remove(const QString& name) const;

 private:
  QTemporaryDir dir_;
  QString previous_;
};
