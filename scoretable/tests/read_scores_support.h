// SPDX-License-Identifier: MIT
#pragma once

// What the score table reader's tests share: the design's table, the recording listener and the
// table's checks.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "files/io_error.h"
#include "rules/score_table.h"
#include "scoretable/read_scores.h"
#include "testsupport/error_text.h"
#include "testsupport/file_helpers.h"
#include "testsupport/fixture_path.h"
#include "testsupport/temp_dir.h"

namespace tessaline::test {

namespace fs = std::filesystem;

struct Entry {
  std::string name;
  std::int32_t points;
  std::string pointsText;
};

using Calls = std::vector<std::pair<Category, std::string>>;

// The error text of a table with fewer or more than eight categories.
inline const std::string MissingText = "Missing score category!";

// What design.txt, and the fixtures that read like it, hold. These are the fixtures' own values,
// those of the shipped file when they were written; they stay when the game's own names or
// points change (testsupport/default_scores.h gives those).
inline const std::vector<Entry> DesignEntries = {
    {"Pair", 5, "   5"},
    {"Two pairs", 15, "  15"},
    {"Three of a kind", 25, "  25"},
    {"Full house", 40, "  40"},
    {"Small straight", 55, "  55"},
    {"Large straight", 65, "  65"},
    {"Four of a kind", 80, "  80"},
    {"Five of a kind", 100, " 100"},
};

inline std::vector<Entry> First(std::size_t n) {
  return {DesignEntries.begin(), DesignEntries.begin() + n};
}

// What a table holds before reading, in tests that must see which entries were touched.
inline const ScoreEntry OldEntry{"old name", 1234, "old text"};

inline ScoreTable OldTable() {
  ScoreTable table;
  table.fill(OldEntry);
  return table;
}

inline void ExpectEntry(const ScoreEntry& got, const ScoreEntry& want) {
  EXPECT_EQ(got.Name, want.Name);
  EXPECT_EQ(got.Points, want.Points);
  EXPECT_EQ(got.PointsText, want.PointsText);
}

// The first entries are `filled`, the rest are as `rest`.
inline void ExpectTable(const ScoreTable& table, const std::vector<Entry>& filled,
                        const ScoreEntry& rest) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    if (i < filled.size()) {
      ExpectEntry(table[i], {filled[i].name, filled[i].points, filled[i].pointsText});
    } else {
      ExpectEntry(table[i], rest);
    }
  }
}

inline Calls CallsFor(const std::vector<Entry>& filled) {
  Calls calls;
  for (std::size_t i = 0; i < filled.size(); ++i) {
    calls.emplace_back(static_cast<Category>(i), filled[i].pointsText);
  }
  return calls;
}

inline ScoreEntryListener Recorder(Calls& calls) {
  return [&calls](Category c, const std::string& text) { calls.emplace_back(c, text); };
}

inline std::string TestName(const std::string& file) {
  std::string name;
  for (char c : file) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

inline void ExpectIoError(const fs::path& file, const std::string& message) {
  ScoreTable table = OldTable();
  Calls calls;
  EXPECT_EQ(ErrorText<IoError>([&] { ReadScoresFrom(file, table, Recorder(calls)); }), message);
  ExpectTable(table, {}, OldEntry);
  EXPECT_TRUE(calls.empty());
}

// ReadScores with `folder` as the working directory reads the design's table there.
inline void ExpectDesignReadIn(const fs::path& folder) {
  ScoreTable table;
  Calls calls;
  {
    const WorkingDirectory cwd(folder);
    EXPECT_EQ(ReadScores(table, Recorder(calls)), "");
  }
  ExpectTable(table, DesignEntries, {});
  EXPECT_EQ(calls, CallsFor(DesignEntries));
}

// ReadScores with `folder` as the working directory finds no "Scores.txt" and leaves the table.
inline void ExpectNoScoresIn(const fs::path& folder) {
  ScoreTable table = OldTable();
  const WorkingDirectory cwd(folder);
  EXPECT_EQ(ErrorText<IoError>([&] { ReadScores(table); }), "File not found");
  ExpectTable(table, {}, OldEntry);
}

}  // namespace tessaline::test
