#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>

// What the tests of the secondary windows share.

// The pixels per inch of the screen this test program was built for (120 or 96).
inline constexpr int ScreenDpi = TESSALINE_SCREEN_DPI;

// A designed value as it must come out on this screen: `at120` on the designed screen, `at96`
// (worked out by hand as 0.8 times the design, rounded) on the smaller one.
template <typename T>
T OnThisScreen(const T& at120, const T& at96) {
  return ScreenDpi == 120 ? at120 : at96;
}

// Fails the test when the screen is not the one the expectations were made for.
inline void ExpectScreenDpi() {
  ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
  ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInch(), ScreenDpi);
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

inline QString FixturePath(const QString& name) {
  return QStringLiteral(TESSALINE_TEST_FIXTURES "/") + name;
}

// Makes a fresh empty folder the working directory for its lifetime and restores the old one
// afterwards, so that the windows look for their files there.
class TemporaryWorkingDirectory {
 public:
  TemporaryWorkingDirectory() : previous_(QDir::currentPath()) {
    EXPECT_TRUE(folder_.isValid());
    EXPECT_TRUE(QDir::setCurrent(folder_.path()));
  }
  ~TemporaryWorkingDirectory() { QDir::setCurrent(previous_); }
  TemporaryWorkingDirectory(const TemporaryWorkingDirectory&) = delete;
  TemporaryWorkingDirectory& operator=(const TemporaryWorkingDirectory&) = delete;

  QString Path(const QString& name) const { return folder_.filePath(name); }

  // Copies a fixture into the folder as "help.txt".
  void PutHelpFile(const QString& fixture) const {
    ASSERT_TRUE(QFile::copy(FixturePath(fixture), Path(QStringLiteral("help.txt"))));
  }

 private:
  QString previous_;
  QTemporaryDir folder_;
};
