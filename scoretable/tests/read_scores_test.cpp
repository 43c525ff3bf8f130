#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

#include "files/testing/check_as_nobody.h"
#include "files/testing/temp_dir.h"
#include "scoretable/errors.h"
#include "scoretable/read_scores.h"
#include "scoretable/score_table.h"

namespace tessaline {
namespace {

namespace fs = std::filesystem;

// The path of the fixture file `name`; the test program is built with TESSALINE_FIXTURES naming
// the fixtures folder.
fs::path FixturePath(const fs::path& name) {
  return fs::path(TESSALINE_FIXTURES) / name;
}

struct Entry {
  std::string name;
  std::int32_t points;
  std::string pointsText;
};

using Calls = std::vector<std::pair<Category, std::string>>;

const std::vector<Entry> DesignEntries = {
    {"Pair", 5, "   5"},
    {"Two pairs", 15, "  15"},
    {"Three of a kind", 25, "  25"},
    {"Full house", 40, "  40"},
    {"Small straight", 55, "  55"},
    {"Large straight", 65, "  65"},
    {"Four of a kind", 80, "  80"},
    {"Five of a kind", 100, " 100"},
};

std::vector<Entry> First(std::size_t n) {
  return {DesignEntries.begin(), DesignEntries.begin() + n};
}

// What a table holds before reading, in tests that must see which entries were touched.
const ScoreEntry OldEntry{"old name", 1234, "old text"};

ScoreTable OldTable() {
  ScoreTable table;
  table.fill(OldEntry);
  return table;
}

void ExpectEntry(const ScoreEntry& got, const ScoreEntry& want) {
  EXPECT_EQ(got.Name, want.Name);
  EXPECT_EQ(got.Points, want.Points);
  EXPECT_EQ(got.PointsText, want.PointsText);
}

// The first entries are `filled`, the rest are as `rest`.
void ExpectTable(const ScoreTable& table, const std::vector<Entry>& filled,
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

Calls CallsFor(const std::vector<Entry>& filled) {
  Calls calls;
  for (std::size_t i = 0; i < filled.size(); ++i) {
    calls.emplace_back(static_cast<Category>(i), filled[i].pointsText);
  }
  return calls;
}

ScoreEntryListener Recorder(Calls& calls) {
  return [&calls](Category c, const std::string& text) { calls.emplace_back(c, text); };
}

std::string TestName(const std::string& file) {
  std::string name;
  for (char c : file) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

// Makes `dir` the working directory until the object goes.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const fs::path& dir) : saved_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~WorkingDirectory() { fs::current_path(saved_); }

 private:
  fs::path saved_;
};

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary);
  out << bytes;
  ASSERT_TRUE(out.good());
}

std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t OpenDescriptors() {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) {
    ++n;
  }
  return n;
}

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

const std::string MissingText = "Missing score category!";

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
  try {
    ReadScoresFrom(FixturePath(c.file), table, Recorder(calls));
    FAIL() << "no error raised";
  } catch (const ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), c.message);
  }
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

void ExpectIoError(const fs::path& file, const std::string& message) {
  ScoreTable table = OldTable();
  Calls calls;
  try {
    ReadScoresFrom(file, table, Recorder(calls));
    ADD_FAILURE() << "no error raised";
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), message);
  }
  ExpectTable(table, {}, OldEntry);
  EXPECT_TRUE(calls.empty());
}

TEST(ReadScoresFrom, MissingFileIsFileNotFound) {
  TempDir dir;
  ExpectIoError(dir.path() / "Scores.txt", "File not found");
}

// What is not a regular file is refused before a byte is read: a FIFO would block the game,
// /dev/zero would never end.
TEST(ReadScoresFrom, WhatIsNotARegularFileIsRefusedAtOnce) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.path() / "zero");
  for (const char* name : {"folder", "fifo", "zero"}) {
    SCOPED_TRACE(name);
    ExpectIoError(dir.path() / name, "not a regular file");
  }
}

TEST(ReadScoresFrom, AFileOverOneMebibyteIsRefusedBeforeReading) {
  TempDir dir;
  // A good table, then blanks up to the limit: read in full; one byte more and it is refused.
  std::string bytes = Slurp(FixturePath("design.txt"));
  bytes.resize(std::size_t{1} << 20, ' ');
  WriteFile(dir.path() / "Scores.txt", bytes);
  ScoreTable table;
  EXPECT_EQ(ReadScoresFrom(dir.path() / "Scores.txt", table), "");
  ExpectTable(table, DesignEntries, {});

  bytes.push_back(' ');
  WriteFile(dir.path() / "Scores.txt", bytes);
  ExpectIoError(dir.path() / "Scores.txt", "larger than 1 MiB");
}

TEST(ReadScoresFrom, PathThroughAFileFailsWithTheSystemText) {
  TempDir dir;
  WriteFile(dir.path() / "plain", "x");
  ExpectIoError(dir.path() / "plain" / "Scores.txt", "Not a directory");
}

TEST(ReadScoresFrom, UnreadableFileIsAccessDenied) {
  const std::string bytes = Slurp(FixturePath("design.txt"));
  ASSERT_FALSE(bytes.empty());
  const auto check = [&bytes] {
    TempDir dir;
    WriteFile(dir.path() / "Scores.txt", bytes);
    fs::permissions(dir.path() / "Scores.txt", fs::perms::none);
    ExpectIoError(dir.path() / "Scores.txt", "Access denied");
  };
  CheckUnprivileged(check);
}

TEST(ReadScoresFrom, ClosesTheFileOnEveryPath) {
  TempDir dir;
  fs::create_directory(dir.path() / "folder");
  const std::size_t before = OpenDescriptors();
  ScoreTable table;
  EXPECT_EQ(ReadScoresFrom(FixturePath("design.txt"), table), "");
  EXPECT_EQ(ReadScoresFrom(FixturePath("seven.txt"), table), MissingText);
  EXPECT_THROW(ReadScoresFrom(FixturePath("bad_line3.txt"), table), ConversionError);
  EXPECT_THROW(ReadScoresFrom(dir.path() / "folder", table), IoError);
  EXPECT_THROW(ReadScoresFrom(dir.path() / "none.txt", table), IoError);
  EXPECT_THROW(ReadScoresFrom(FixturePath("bad_line3.txt"), table,
                              [](Category, const std::string&) { throw std::runtime_error("x"); }),
               std::runtime_error);
  EXPECT_EQ(OpenDescriptors(), before);
}

// --- The program's call: "Scores.txt" in the working directory ------------------------------

TEST(ReadScores, ReadsScoresTxtFromTheWorkingDirectory) {
  TempDir dir;
  TempDir other;
  fs::copy_file(FixturePath("design.txt"), dir.path() / "Scores.txt");
  // Files of similar names elsewhere or in another case must not be taken.
  fs::copy_file(FixturePath("prefixes.txt"), other.path() / "Scores.txt");
  fs::copy_file(FixturePath("prefixes.txt"), dir.path() / "scores.txt");

  ScoreTable table;
  Calls calls;
  {
    WorkingDirectory cwd(dir.path());
    EXPECT_EQ(ReadScores(table, Recorder(calls)), "");
  }
  ExpectTable(table, DesignEntries, {});
  EXPECT_EQ(calls, CallsFor(DesignEntries));
}

TEST(ReadScores, FileNotFoundInTheWorkingDirectory) {
  TempDir dir;
  fs::copy_file(FixturePath("design.txt"), dir.path() / "scores.txt");
  ScoreTable table = OldTable();
  WorkingDirectory cwd(dir.path());
  try {
    ReadScores(table);
    ADD_FAILURE() << "no error raised";
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), "File not found");
  }
  ExpectTable(table, {}, OldEntry);
}

}  // namespace
}  // namespace tessaline
