// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <cstddef>
#include <vector>

namespace tessaline::test {

// Help files that cost the help window the most to lay out, for its tests and the benchmark: each
// is `size` bytes (UTF-8, or UTF-16 with its mark where the name says so), the help file's byte
// limit where they stand for the worst.
struct WorstHelpText {
  const char* name;
  QByteArray bytes;
};

// One line of letters without a blank; line feeds only; a million short lines (at 4 MiB);
// one letter with a combining accent after it, again and again; ordinary text around a long run
// of NUL characters; lines that mix right-to-left and left-to-right words; one line of words;
// and each character other than LF and CR at which Qt's text document breaks a line, alone.
std::vector<WorstHelpText> MakeWorstHelpTexts(std::size_t size);

}  // namespace tessaline::test
