// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "rules/score_table.h"

namespace tessaline {

// Called once for every entry that ReadScores completes, in file order.
using ScoreEntryListener = std::function<void(Category, const std::string& pointsText)>;

// Fills `table` from "Scores.txt" in the current working directory. Returns "" when the file
// held exactly eight non-empty lines, "Missing score category!" otherwise.
// Throws IoError when the file cannot be opened or read, is not a regular file or holds more
// than ScoreFile.limit bytes (files/file_kind.h), ConversionError when a points field is not an
// integer; the entries read before that stay filled.
std::string ReadScores(ScoreTable& table, const ScoreEntryListener& listener = {});

// The same reader on a file of the caller's choice.
std::string ReadScoresFrom(const std::filesystem::path& file, ScoreTable& table,
                           const ScoreEntryListener& listener = {});

// The same reader on the bytes of a score table file, as the two above read them from it; it
// throws ConversionError as they do.
std::string ParseScores(std::string_view bytes, ScoreTable& table,
                        const ScoreEntryListener& listener = {});

// Converts an integer text: an optional sign, an optional base prefix ("$", "x", "X", "0x",
// "0X" hexadecimal, "%" binary, "&" octal) and one or more digits of that base.
// Throws ConversionError with the message "\"<text>\" is an invalid integer" otherwise,
// also when the value does not fit in 32 bits.
std::int32_t StrToInt(std::string_view text);

}  // namespace tessaline
