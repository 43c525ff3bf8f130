// SPDX-License-Identifier: MIT
#include "ui/secondary/secondary_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <algorithm>

#include "ui/platform/on_screen.h"

namespace tessaline {

namespace {

// Without it, assistive technology would see a plain widget, a "filler", not a window.
QAccessibleInterface* SecondaryWindowInterface(const QString&, QObject* object) {
  if (auto* window = dynamic_cast<SecondaryWindow*>(object)) {
    return new QAccessibleWidget(window, QAccessible::Window);
  }
  return nullptr;
}

void InstallSecondaryWindowAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(SecondaryWindowInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace

SecondaryWindow::SecondaryWindow(const char* objectName, QRect frame)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      scale_(DesignScale::ForPrimaryScreen()) {
  InstallSecondaryWindowAccessibility();
  setObjectName(QString::fromLatin1(objectName));
  setWindowTitle(QStringLiteral("Tessaline"));
  // Closing the main window ends the program even while this window is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(scale_.Font(QApplication::font(), 18));
  resize(scale_.Size(frame.width(), frame.height()));
  PlaceOnScreen(*this, QPoint(scale_(frame.left()), scale_(frame.top())));
}

void SecondaryWindow::ShowWindow() {
  // A window minimised by the player (its window manager offers the button whatever the hints
  // say) keeps that state while hidden and shown again; clearing it maps the window normally.
  if (isMinimized()) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
  }
  show();
  raise();
  activateWindow();
}

bool SecondaryWindow::OnScreen() const {
  return isVisible() && !isMinimized();
}

void SecondaryWindow::Toggle() {
  if (OnScreen()) {
    close();
  } else {
    ShowWindow();
  }
}

QLabel* SecondaryWindow::MakeTitle(const QString& caption, QRect designed) {
  auto* label = new QLabel(caption, this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setGeometry(
      scale_.Rect(designed.left(), designed.top(), designed.width(), designed.height()));
  QFont labelFont = scale_.Font(font(), 17);
  labelFont.setBold(true);
  labelFont.setUnderline(true);
  label->setFont(labelFont);
  // Sized to its caption where the font is wider than the designed one, so that it is never cut.
  label->resize(std::max(label->width(), label->sizeHint().width()), label->height());
  return label;
}

}  // namespace tessaline
