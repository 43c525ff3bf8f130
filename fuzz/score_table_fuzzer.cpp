// SPDX-License-Identifier: MIT
// libFuzzer target: the score table reader on arbitrary bytes, as if they were "Scores.txt".
//
// A ConversionError is an allowed answer. After every run the table and the listener's calls
// must keep the reader's promises, and any broken one aborts:
// - the listener was called once per completed entry, for categories 0, 1, 2... in this order,
//   with the entry's points text; at most eight times;
// - a completed entry has a name of 1 to 19 bytes with no byte <= 32 at either end, points from
//   -99 to 999, and a points text of one to three blanks (three below 10, two below 100, one
//   from 100) before a field of one to three bytes that neither starts nor ends with a blank;
// - after a ConversionError, the entry of the failing line has its new name and its old (empty)
//   points, and no later entry was touched; without one, no entry past the completed ones was;
// - the result is "" or "Missing score category!", and "" only when all eight entries were
//   completed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "rules/score_table.h"
#include "scoretable/read_scores.h"
#include "scoretable/score_error.h"

namespace {

void Check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

bool HasNoBlankAtEitherEnd(std::string_view s) {
  return !s.empty() && !IsBlank(s.front()) && !IsBlank(s.back());
}

struct Call {
  tessaline::Category category;
  std::string pointsText;
};

void CheckName(const std::string& name) {
  Check(name.size() <= 19);
  Check(HasNoBlankAtEitherEnd(name));
}

void CheckCompleted(const tessaline::ScoreEntry& entry, const Call& call) {
  CheckName(entry.Name);
  Check(entry.Points >= -99 && entry.Points <= 999);
  Check(call.pointsText == entry.PointsText);
  const std::size_t blanks = entry.Points < 10 ? 3 : entry.Points < 100 ? 2 : 1;
  const std::string_view text = entry.PointsText;
  Check(text.size() > blanks && text.size() <= blanks + 3);
  Check(text.substr(0, blanks) == std::string(blanks, ' '));
  Check(HasNoBlankAtEitherEnd(text.substr(blanks)));
}

bool IsUntouched(const tessaline::ScoreEntry& entry) {
  return entry.Name.empty() && entry.Points == 0 && entry.PointsText.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  tessaline::ScoreTable table;
  std::vector<Call> calls;
  auto listener = [&](tessaline::Category category, const std::string& pointsText) {
    calls.push_back({category, pointsText});
  };

  std::string result;
  bool failedConversion = false;
  try {
    result = tessaline::ParseScores(bytes, table, listener);
  } catch (const tessaline::ConversionError&) {
    failedConversion = true;
  }

  Check(calls.size() <= tessaline::CategoryCount);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    Check(calls[i].category == static_cast<tessaline::Category>(i));
    CheckCompleted(table[i], calls[i]);
  }
  std::size_t next = calls.size();
  if (failedConversion) {
    Check(next < tessaline::CategoryCount);
    const tessaline::ScoreEntry& failed = table[next];
    CheckName(failed.Name);
    Check(failed.Points == 0 && failed.PointsText.empty());
    ++next;
  } else {
    // Nine lines or more fill the table too, but still miss the mark.
    Check(result.empty() || result == "Missing score category!");
    Check(!result.empty() || calls.size() == tessaline::CategoryCount);
  }
  for (; next < tessaline::CategoryCount; ++next) {
    Check(IsUntouched(table[next]));
  }
  return 0;
}
