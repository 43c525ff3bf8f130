// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace tessaline {

// The folders the benchmark plays in, each laid out as the game's data folder.

// Fills `folder` with the game's own data (Scores.txt, help.txt, dices/) from `data`.
void CopyGameData(const QString& data, const QString& folder);

// Writes dices/dice1.jpg to dice6.jpg into `folder`: the shipped pictures of `data` scaled to
// `side` x `side` pixels (smoothly, so that they look like real photos of a die, not blocks),
// baseline JPEG of quality 90, with Scores.txt and help.txt beside them.
void MakePictureSet(const QString& data, const QString& folder, int side);

}  // namespace tessaline
