// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QLabel>
#include <QRect>
#include <QString>
#include <initializer_list>

#include "testsupport/fixture_path.h"
#include "testsupport/qt/screen_density.h"
#include "testsupport/temp_dir.h"

namespace tessaline::test {

// What the tests of the secondary windows share.

// Copies the fixture `name` into the working folder as "help.txt", the file the help window reads.
inline void PutHelpFile(const TempDir& folder, const char* name) {
  folder.Copy(FixturePath(name), "help.txt");
}

// A control at its designed place and size. A label may be wider than designed where the font is
// wider than the one it was designed with: it grows to show its whole caption, never less.
inline void ExpectDesignedRect(const QWidget& control, const QRect& designed) {
  SCOPED_TRACE(control.objectName().toStdString());
  if (qobject_cast<const QLabel*>(&control) == nullptr) {
    EXPECT_EQ(control.geometry(), designed);
    return;
  }
  EXPECT_EQ(control.geometry().topLeft(), designed.topLeft());
  EXPECT_EQ(control.height(), designed.height());
  EXPECT_GE(control.width(), designed.width());
  EXPECT_GE(control.width(), control.sizeHint().width());
}

// A control of a window with its designed rectangle at 120 and at 96 pixels per inch.
struct DesignedControl {
  const char* name;
  QRect at120;
  QRect at96;
};

// Each control is a child of the window, at its designed place and size on this screen.
inline void ExpectControlsAsDesigned(const QWidget& window,
                                     std::initializer_list<DesignedControl> controls) {
  for (const DesignedControl& control : controls) {
    const auto* widget = window.findChild<QWidget*>(QString::fromUtf8(control.name));
    ASSERT_NE(widget, nullptr) << control.name;
    EXPECT_EQ(widget->parentWidget(), &window) << control.name;
    ExpectDesignedRect(*widget, OnThisScreen(control.at120, control.at96));
  }
}

}  // namespace tessaline::test
