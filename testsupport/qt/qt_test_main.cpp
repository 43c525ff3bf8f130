// SPDX-License-Identifier: MIT
// GoogleTest entry point for windows tests: one QApplication for the whole program, made the way
// the game makes it (Qt's own high-DPI scaling off, the program scales itself).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
