// SPDX-License-Identifier: MIT
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

namespace tessaline::test {

// What a test saw of one modal message box.
struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QMessageBox::StandardButton escapeButton = QMessageBox::NoButton;
};

// Answers modal message boxes for a test: armed before the call that opens a box, it polls for
// the active modal widget every 10 ms, records what the box shows, then presses the wanted
// button. It asserts nothing itself, so a failing check never leaves a box open.
class ModalBoxAnswerer : public QObject {
 public:
  // Presses `button` on each box that appears (QMessageBox::Ok unless changed with Answer).
  explicit ModalBoxAnswerer(QMessageBox::StandardButton button = QMessageBox::Ok);

  // Sets the button for the boxes still to come.
  void Answer(QMessageBox::StandardButton button) { button_ = button; }
  // Called for each box while it is still open, before the button is pressed.
  void OnBox(std::function<void(const SeenBox&)> onBox) { onBox_ = std::move(onBox); }
  const std::vector<SeenBox>& Seen() const { return seen_; }

 private:
  void Poll();

  QMessageBox::StandardButton button_;
  std::function<void(const SeenBox&)> onBox_;
  std::vector<SeenBox> seen_;
  QTimer timer_;
};

}  // namespace tessaline::test
