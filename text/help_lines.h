// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

namespace tessaline {

// What the help window lays out of a help text. Laying out a paragraph with wrapping takes time
// that grows faster than its length, and every paragraph costs memory of its own whether it is on
// screen or not, so the window holds at most MaxHelpLines paragraphs of at most
// MaxHelpLineLength characters each. An ordinary help file, and the shipped one, lies far below
// both and shows exactly as its lines are.
//
// Measured on the development machine (scripts/bench.sh): unbounded, a 4 MiB line of letters took
// 479 s to show and a 4 MiB file of line feeds 11 s and 1.8 GB.

// Characters of one laid-out paragraph: some twelve lines of the window. A longer line is shown
// as several paragraphs, each ending at its last blank within the bound when it has one there
// (so that its words stay whole), otherwise right at the bound, never inside a surrogate pair.
inline constexpr qsizetype MaxHelpLineLength = 1024;

// Paragraphs of the window. The text stops after this many, with one line more that says so.
inline constexpr qsizetype MaxHelpLines = 50'000;

// The help text's lines (DecodeHelpText, so without a character at which Qt's text document
// breaks a line) as the window holds them, joined with LF: long lines broken into paragraphs,
// and no more than MaxHelpLines paragraphs, followed by HelpTextCutNotice() when the lines hold
// more.
QString BoundedHelpText(const QStringList& lines);

// The line after a help text cut at MaxHelpLines.
QString HelpTextCutNotice();

}  // namespace tessaline
