// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>

namespace tessaline {

// How the failures of a file are worded, after the way the game reads it.
enum class FileMessages {
  // A file read whole, as a stream (a die picture, the help text):
  // "Unable to open file \"<path>\": <reason>".
  Stream,
  // A text file read line by line (the score table): "File not found", "Access denied", or the
  // reason alone for any other failure.
  Lines,
};

// Whether other programs may write a file while the game has it open. Where the system enforces
// it (Windows' share modes) a file opened with ReadersOnly refuses writers until it is closed;
// POSIX systems lock nothing.
enum class FileSharing {
  Everyone,
  ReadersOnly,
};

// What the game reads a file for: the most bytes it takes from it, how its failures read and
// whether writers are refused while it is open.
struct FileKind {
  std::size_t limit;
  FileMessages messages;
  FileSharing sharing = FileSharing::Everyone;
};

inline constexpr std::size_t MiB = std::size_t{1} << 20;

// A die picture: a 50 x 50 face needs a few KiB. A deal reads a face's file for each of its cells,
// 80 files in all, and reading 16 MiB took some 11 ms: the picture decoder's limits let through
// no more than 200 KiB of coded data (pictures/jpeg_limits.h), and this leaves room beside it for
// the metadata of a photo.
inline constexpr FileKind PictureFile{2 * MiB, FileMessages::Stream};
// The help text: pages of text, far below this.
// Writers are refused while it is read.
inline constexpr FileKind HelpFile{4 * MiB, FileMessages::Stream, FileSharing::ReadersOnly};
// The score table: eight short lines, but a line may run on after its 22 used columns.
inline constexpr FileKind ScoreFile{1 * MiB, FileMessages::Lines};

}  // namespace tessaline
