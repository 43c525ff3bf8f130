// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "rules/score_table.h"
#include "scoretable/read_scores.h"
#include "scoretable/score_error.h"
#include "scoretable/tests/read_scores_support.h"
#include "testsupport/default_scores.h"

namespace tessaline {

using namespace tessaline::test;

namespace {

namespace fs = std::filesystem;

// --- Files that read like the design file --------------------------------------------------

class ReadsLikeDesign : public testing::TestWithParam<const char*> {};

TEST_P(ReadsLikeDesign, FillsAllEightEntriesAndCallsTheListenerInOrder) {
  ScoreTable table;
  Calls calls;
  EXPECT_EQ(ReadScoresFrom(FixturePath(GetParam()), table, Recorder(calls)), "");
  ExpectTable(table, DesignEntries, {});
  EXPECT_EQ(calls, CallsFor(DesignEntries));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadsLikeDesign,
    testing::Values("design.txt",               // LF after every line, points right-aligned
                    "cr.txt",                   // CR line ends
                    "crlf.txt",                 // CR LF, the last line without a line end
                    "mixed_ends.txt",           // LF, CR, CR LF, LF CR, CR CR LF, none
                    "blank_lines_tabs.txt",     // blank and control-only lines, tabs at ends
                    "indented.txt",             // leading blanks, tabs and control bytes
                    "alignment.txt",            // points left-, centre- and right-aligned
                    "after_column22.txt",       // text after column 22
                    "ctrlz_after_eighth.txt"),  // bad lines after a Ctrl-Z
    [](const testing::TestParamInfo<const char*>& info) { return TestName(info.param); });

TEST(ReadScoresFrom, WorksWithoutListener) {
  ScoreTable table;
  EXPECT_EQ(ReadScoresFrom(FixturePath("design.txt"), table), "");
  ExpectTable(table, DesignEntries, {});
}

// --- Files with their own contents, read without a conversion error --------------------------

struct ReadCase {
  const char* file;
  std::string result;
  std::vector<Entry> filled;  // the entries filled, in order; the others stay empty
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.file;
}

class ReadsFile : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadsFile, FillsTheTableAndCallsTheListenerPerEntry) {
  const ReadCase& c = GetParam();
  ScoreTable table;
  Calls calls;
  EXPECT_EQ(ReadScoresFrom(FixturePath(c.file), table, Recorder(calls)), c.result);
  ExpectTable(table, c.filled, {});
  EXPECT_EQ(calls, CallsFor(c.filled));
}

std::vector<Entry> DesignWithLast(Entry last) {
  std::vector<Entry> v = First(7);
  v.push_back(std::move(last));
  return v;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReadsFile,
    testing::Values(
        // The points text is the field as written, with the blanks chosen by the value.
        ReadCase{"prefixes.txt",
                 "",
                 {{"Pair", -5, "   -5"},
                  {"Two pairs", 7, "   +7"},
                  {"Three of a kind", 7, "   007"},
                  {"Full house", 255, " $FF"},
                  {"Small straight", 31, "  x1f"},
                  {"Large straight", 3, "   %11"},
                  {"Four of a kind", 15, "  &17"},
                  {"Five of a kind", 10, "  0XA"}}},
        // Columns are bytes: "Kleine Straße" padded by characters puts its field one byte to
        // the right, so columns 20 to 22 hold "  5".
        ReadCase{"utf8_names.txt",
                 "",
                 {{"Paar", 5, "   5"},
                  {"Zwei Paare", 15, "  15"},
                  {"Drilling", 25, "  25"},
                  {"Full House \xE2\x99\xA5", 40, "  40"},
                  {"Kleine Stra\xC3\x9F"
                   "e",
                   5, "   5"},
                  {"Gro\xC3\x9F"
                   "e Stra\xC3\x9F"
                   "e",
                   65, "  65"},
                  {"Vierling \xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4", 80, "  80"},
                  {"F\xC3\xBCnfling", 100, " 100"}}},
        // Ctrl-Z inside the last line's field cuts the field and ends the data there.
        ReadCase{"ctrlz_mid_line.txt", "", DesignWithLast({"Five of a kind", 10, "  10"})},
        // A ninth line is counted only; its bad field raises nothing.
        ReadCase{"nine_bad_ninth.txt", MissingText, DesignEntries},
        ReadCase{"seven.txt", MissingText, First(7)},
        ReadCase{"ctrlz_early.txt", MissingText, First(5)}, ReadCase{"empty.txt", MissingText, {}},
        ReadCase{"blank_only.txt", MissingText, {}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return TestName(info.param.file); });

// --- Bad points fields ----------------------------------------------------------------------

struct BadCase {
  const char* file;
  std::string message;
  std::size_t line;  // the non-empty line, from 0, whose field fails
  std::string name;  // the name that line stores before failing
};

void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.file;
}

class StopsAtBadPoints : public testing::TestWithParam<BadCase> {};

TEST_P(StopsAtBadPoints, RaisesWithTheFieldAndLeavesThePartialTable) {
  const BadCase& c = GetParam();
  ScoreTable table = OldTable();
  Calls calls;
  ASSERT_EQ(ErrorText<ConversionError>(
                [&] { ReadScoresFrom(FixturePath(c.file), table, Recorder(calls)); }),
            c.message);
  // Lines before are complete; this line has its new name beside the old points; the lines
  // after it (all good in these files) were not read.
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    if (i < c.line) {
      ExpectEntry(table[i],
                  {DesignEntries[i].name, DesignEntries[i].points, DesignEntries[i].pointsText});
    } else if (i == c.line) {
      ExpectEntry(table[i], {c.name, OldEntry.Points, OldEntry.PointsText});
    } else {
      ExpectEntry(table[i], OldEntry);
    }
  }
  EXPECT_EQ(calls, CallsFor(First(c.line)));
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, StopsAtBadPoints,
    testing::Values(
        BadCase{"bad_line3.txt", "\"2y5\" is an invalid integer", 2, "Three of a kind"},
        // The 20th byte of the name lands in the points field.
        BadCase{"long_name.txt", "\"s\" is an invalid integer", 2, "Three of a kind plu"},
        // A line that ends before column 20 has an empty field.
        BadCase{"short_line.txt", "\"\" is an invalid integer", 4, "Small straight"},
        BadCase{"words_in_field.txt", "\"5 w\" is an invalid integer", 0, "Pair"},
        // The byte-order mark is three bytes of the name and pushes the field into blanks.
        BadCase{"bom.txt", "\"\" is an invalid integer", 0, "\xEF\xBB\xBFPair"},
        // A name cut at byte 19 inside a character; the rest of it starts the field.
        BadCase{"utf8_cut.txt", "\"\xA9\" is an invalid integer", 0, "Paaaaaaaaaaaaaaaaa\xC3"}),
    [](const testing::TestParamInfo<BadCase>& info) { return TestName(info.param.file); });

// --- Streaming over a file larger than any read block ---------------------------------------

TEST(ReadScoresFrom, ReadsAFileFarLargerThanOneBlock) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 20000; ++i) {
    bytes += " \t\r\n\r";
  }
  std::ifstream design(FixturePath("design.txt"), std::ios::binary);
  std::string line;
  int n = 0;
  while (std::getline(design, line)) {
    // Every line padded far past the columns that count.
    bytes += std::string(3000 * n, ' ') + line + std::string(50000, n % 2 ? '\t' : ' ') + "\r\n";
    ++n;
  }
  ASSERT_EQ(n, 8);
  bytes += std::string(30000, '\n') + '\x1a' + "Bogus              abc\n";
  WriteFile(dir.path() / "big.txt", bytes);

  ScoreTable table;
  Calls calls;
  EXPECT_EQ(ReadScoresFrom(dir.path() / "big.txt", table, Recorder(calls)), "");
  ExpectTable(table, DesignEntries, {});
  EXPECT_EQ(calls, CallsFor(DesignEntries));
}

// --- Opening and reading failures -----------------------------------------------------------

TEST(ReadScoresFrom, MissingFileIsFileNotFound) {
  TempDir dir;
  ExpectIoError(dir.path() / "Scores.txt", "File not found");
}

TEST(ReadScoresFrom, AFileOverOneMebibyteIsRefusedBeforeReading) {
  TempDir dir;
  // A good table, then blanks up to the limit: read in full; one byte more and it is refused.
  std::string bytes = ReadFile(FixturePath("design.txt"));
  bytes.resize(std::size_t{1} << 20, ' ');
  WriteFile(dir.path() / "Scores.txt", bytes);
  ScoreTable table;
  EXPECT_EQ(ReadScoresFrom(dir.path() / "Scores.txt", table), "");
  ExpectTable(table, DesignEntries, {});

  bytes.push_back(' ');
  WriteFile(dir.path() / "Scores.txt", bytes);
  ExpectIoError(dir.path() / "Scores.txt", "larger than 1 MiB");
}

// --- The shipped file ----------------------------------------------------------------------

// data/Scores.txt gives each category the name and points of the rules' table, in the layout of
// its lines that the tests of the windows write as the shipped file.
TEST(ReadScoresFrom, TheShippedFileGivesTheGamesOwnNamesAndPoints) {
  const fs::path shipped = fs::path(TESSALINE_DATA) / "Scores.txt";
  ScoreTable table;
  EXPECT_EQ(ReadScoresFrom(shipped, table), "");
  const ScoreTable defaults = test::DefaultScoreTable();
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i));
    ExpectEntry(table[i], defaults[i]);
  }
  EXPECT_EQ(ReadFile(shipped), test::DefaultScoreFile());
}

// --- The program's call: "Scores.txt" in the working directory ------------------------------

}  // namespace
}  // namespace tessaline
