// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include "pictures/testing/worst_pictures.h"

namespace tessaline {

// The folders of the benchmark's worst cases: copies of the game's data with one kind of file made
// as costly as its limits allow.

// The worst picture of `coding` at every work limit (MakeWorstPictures) as the first `faces` faces
// (all six, or one beside five shipped ones).
void MakeWorstPictureSet(const QString& data, const QString& folder, test::WorstCoding coding,
                         int faces = 6);

// The data with `help` as help.txt.
void MakeHelpCase(const QString& data, const QString& folder, const QByteArray& help);

// What help_open reports of one opening of the help window.
struct HelpOpening {
  double openMs = 0;       // its creation (as at the game's start) and showing, to the first paint
  double worstStepMs = 0;  // the slowest Page Down or wheel step, repainted
  double peakMiB = 0;
  int paragraphs = 0;
};

// Runs `program` (help_open) in `folder`. Throws std::runtime_error when it reports nothing.
HelpOpening RunHelpOpen(const QString& program, const QString& folder);

}  // namespace tessaline
