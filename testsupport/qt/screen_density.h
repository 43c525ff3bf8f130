// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

namespace tessaline::test {

// The windows tests run at two screen densities: 120 pixels per inch, where every designed number
// is a screen pixel, and 96, where everything is scaled by 0.8. The same test program runs at
// both; CTest gives each run its screen and names its density in TESSALINE_SCREEN_DPI, and the
// test reads the density from the screen.

// The logical pixels per inch of the primary screen (0 when there is none).
inline int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen == nullptr ? 0 : qRound(screen->logicalDotsPerInch());
}

// A designed value as it must come out on this screen: `at120` on the designed screen, `at96`
// (worked out by hand as 0.8 times the design, rounded) on the smaller one. On any other screen
// the test fails, as its expectations were not made for it.
template <typename T>
T OnThisScreen(const T& at120, const T& at96) {
  const int dpi = ScreenDpi();
  if (dpi != 120 && dpi != 96) {
    ADD_FAILURE() << "the test expects a screen of 120 or 96 pixels per inch, not " << dpi;
  }
  return dpi == 96 ? at96 : at120;
}

// Fails the test when the screen is not one the expectations were made for, or not the one CTest
// meant this run for.
inline void ExpectScreenDpi() {
  ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
  ASSERT_TRUE(ScreenDpi() == 120 || ScreenDpi() == 96) << ScreenDpi();
  const int wanted = qEnvironmentVariableIntValue("TESSALINE_SCREEN_DPI");
  if (wanted != 0) {
    ASSERT_EQ(ScreenDpi(), wanted);
  }
}

}  // namespace tessaline::test
