// SPDX-License-Identifier: MIT
#include "ui/platform/error_report.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace tessaline {

// Shows an error in a modal box, then returns to the caller or, on Abort, ends the process. The C
// streams are flushed by hand because _Exit runs no destructors or exit handlers and need not
// flush them.
void EndProgram() {
  // At once: no event is handled and no window is torn down on the way out.
  std::fflush(nullptr);
  std::_Exit(0);
}

QString UnhandledErrorText(const QString& message) {
  QString text = message;
  // "Failed" becomes "Failed.", while an empty message or one that already ends in a full stop
  // stays as it is.
  if (!text.isEmpty() && !text.endsWith(QLatin1Char('.'))) {
    text += QLatin1Char('.');
  }
  return text + QStringLiteral(
                    "\n\nPress OK to ignore and risk data corruption.\n"
                    "Press Abort to kill the program.");
}

void ReportUnhandledError(const QString& message) {
  const QString caption = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
  QMessageBox box(QMessageBox::Critical, caption, UnhandledErrorText(message),
                  QMessageBox::Ok | QMessageBox::Abort);
  box.setObjectName(QStringLiteral("UnhandledErrorReport"));
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  if (box.exec() == QMessageBox::Abort) {
    EndProgram();
  }
}

}  // namespace tessaline
