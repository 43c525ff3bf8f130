// SPDX-License-Identifier: MIT
#include "ui/app/run_game.h"

// Hands the command line to RunGame, whose result becomes the exit code.
int main(int argc, char** argv) {
  return tessaline::RunGame(argc, argv);
}
