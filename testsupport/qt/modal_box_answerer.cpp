// SPDX-License-Identifier: MIT
#include "testsupport/qt/modal_box_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace tessaline::test {

ModalBoxAnswerer::ModalBoxAnswerer(QMessageBox::StandardButton button) : button_(button) {
  // A box's exec() runs a nested event loop, which still delivers this timer while the call that
  // opened the box is blocked.
  timer_.setInterval(10);
  connect(&timer_, &QTimer::timeout, this, &ModalBoxAnswerer::Poll);
  timer_.start();
}

void ModalBoxAnswerer::Poll() {
  // Null both when no modal widget is active and when it is not a message box; the next tick looks
  // again.
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) {
    return;
  }
  SeenBox seen;
  seen.caption = box->windowTitle();
  seen.text = box->text();
  seen.icon = box->icon();
  seen.buttons = box->standardButtons();
  if (box->defaultButton() != nullptr) {
    seen.defaultButton = box->standardButton(box->defaultButton());
  }
  if (box->escapeButton() != nullptr) {
    seen.escapeButton = box->standardButton(box->escapeButton());
  }
  seen_.push_back(seen);
  if (onBox_) {
    onBox_(seen);
  }
  // Looked up after onBox_ has run, so an Answer call made there already counts for this box.
  QAbstractButton* target = box->button(button_);
  if (target != nullptr) {
    target->click();
  } else {
    box->reject();  // the wanted button is missing: close the box anyway
  }
}

}  // namespace tessaline::test
