// SPDX-License-Identifier: MIT
#include "bench/worst_cases.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "bench/picture_sets.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

// Prepares data folders holding one costly kind of file and collects the figures a program reports
// when run in such a folder. Both builders copy the game's data first and then overwrite files in
// the copy, through a helper that throws if opening fails or a write falls short. RunHelpOpen
// parses the child's standard output.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    throw std::runtime_error("cannot write " + path.toStdString());
  }
}

}  // namespace

void MakeWorstPictureSet(const QString& data, const QString& folder, WorstCoding coding,
                         int faces) {
  CopyGameData(data, folder);
  const std::string jpeg = MakeWorstPictures(coding).atLimits;
  const QByteArray bytes(jpeg.data(), static_cast<qsizetype>(jpeg.size()));
  for (int face = 1; face <= faces; ++face) {
    WriteFile(folder + QStringLiteral("/dices/dice%1.jpg").arg(face), bytes);
  }
}

void MakeHelpCase(const QString& data, const QString& folder, const QByteArray& help) {
  CopyGameData(data, folder);
  WriteFile(folder + QStringLiteral("/help.txt"), help);
}

HelpOpening RunHelpOpen(const QString& program, const QString& folder) {
  QProcess child;
  child.setProgram(program);
  child.setWorkingDirectory(folder);
  // Errors pass through to our own error stream, so only standard output is parsed.
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start();
  // Waits up to ten minutes; a program that cannot start also ends here.
  if (!child.waitForFinished(600000)) {
    child.kill();
    child.waitForFinished();
    throw std::runtime_error(program.toStdString() + " did not finish");
  }
  // Line breaks and runs of blanks become single spaces, so the offsets below count words.
  const QStringList words =
      QString::fromUtf8(child.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
  const int at = words.indexOf(QStringLiteral("HELP-OPEN"));
  // Six values must follow the marker: at index 0, seven words are needed.
  if (at < 0 || at + 6 >= words.size()) {
    throw std::runtime_error(program.toStdString() + " reported nothing");
  }
  HelpOpening opening;
  opening.openMs = words[at + 1].toDouble() + words[at + 2].toDouble();
  opening.worstStepMs = std::max(words[at + 3].toDouble(), words[at + 4].toDouble());
  // KiB to MiB: 204800 gives 200.
  opening.peakMiB = words[at + 5].toDouble() / 1024.0;
  opening.paragraphs = words[at + 6].toInt();
  return opening;
}

}  // namespace tessaline
