// SPDX-License-Identifier: MIT
#include "ui/secondary/secondary_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLabel>
#include <QWindow>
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
      scale_(DesignScale::ForPrimaryScreen()),
      designedSize_(frame.size()) {
  InstallSecondaryWindowAccessibility();
  setObjectName(QString::fromLatin1(objectName));
  setWindowTitle(QStringLiteral("Tessaline"));
  // Closing the main window ends the program even while this window is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  setFont(scale_.Font(QApplication::font(), 18));
  resize(scale_.Size(designedSize_.width(), designedSize_.height()));
  PlaceOnScreen(*this, QPoint(scale_(frame.left()), scale_(frame.top())));
}

bool SecondaryWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Show) {
    screenFollower_.Follow(*this);
  }
  return handled;
}

void SecondaryWindow::Rescale() {
  const DesignScale scale = DesignScale::ForScreen(windowHandle()->screen());
  if (scale == scale_) {
    return;
  }
  scale_ = scale;
  setFont(scale_.Font(QApplication::font(), 18));
  LayOutTitle();
  LayOutControls();
  const auto resizeToDesign = [this] {
    resize(scale_.Size(designedSize_.width(), designedSize_.height()));
  };
  resizeToDesign();
  // On Windows the move to a monitor of another DPI ends with Qt giving the window the size that
  // Windows suggests, after the screen change that brought this layout: the designed size is
  // given again once that is done. The window stays where the move put it.
  QMetaObject::invokeMethod(this, resizeToDesign, Qt::QueuedConnection);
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
  title_ = new QLabel(caption, this);
  title_->setObjectName(QStringLiteral("Label1"));
  titleDesign_ = designed;
  LayOutTitle();
  return title_;
}

void SecondaryWindow::LayOutTitle() {
  if (title_ == nullptr) {
    return;
  }
  title_->setGeometry(scale_.Rect(titleDesign_.left(), titleDesign_.top(), titleDesign_.width(),
                                  titleDesign_.height()));
  QFont titleFont = scale_.Font(font(), 17);
  titleFont.setBold(true);
  titleFont.setUnderline(true);
  title_->setFont(titleFont);
  // Sized to its caption where the font is wider than the designed one, so that it is never cut.
  title_->resize(std::max(title_->width(), title_->sizeHint().width()), title_->height());
}

}  // namespace tessaline
