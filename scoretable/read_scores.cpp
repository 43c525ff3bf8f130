// SPDX-License-Identifier: MIT
#include "scoretable/read_scores.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "files/file_reader.h"
#include "scoretable/score_error.h"

namespace tessaline {

namespace {

// Every byte from 0 to 32 counts as blank. Bytes are compared unsigned so that UTF-8 lead and
// continuation bytes (128 and up) are never mistaken for blanks.
bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

constexpr char EndOfData = 26;  // Ctrl-Z: it and everything after it are not data
constexpr std::size_t NameColumns = 19;
constexpr std::size_t PointsColumns = 3;

std::string_view Trim(std::string_view s) {
  std::size_t begin = 0;
  std::size_t end = s.size();
  while (begin < end && IsBlank(s[begin])) {
    ++begin;
  }
  while (end > begin && IsBlank(s[end - 1])) {
    --end;
  }
  return s.substr(begin, end - begin);
}

// The lines of a score table file, up to the end of its bytes or the first Ctrl-Z.
class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : data_(bytes.substr(0, bytes.find(EndOfData))) {}

  // The next line without its line end (LF, CR or CR LF), or false when no line is left.
  bool Next(std::string_view& line) {
    if (pos_ == data_.size()) {
      return false;
    }
    const std::size_t end = data_.find_first_of("\r\n", pos_);
    if (end == std::string_view::npos) {
      line = data_.substr(pos_);
      pos_ = data_.size();
      return true;
    }
    line = data_.substr(pos_, end - pos_);
    pos_ = end + 1;
    if (data_[end] == '\r' && pos_ < data_.size() && data_[pos_] == '\n') {
      ++pos_;
    }
    return true;
  }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

std::string PointsTextFor(std::int32_t points, std::string_view field) {
  std::size_t blanks = points < 10 ? 3 : points < 100 ? 2 : 1;
  std::string text(blanks, ' ');
  text.append(field);
  return text;
}

}  // namespace

std::int32_t StrToInt(std::string_view text) {
  auto fail = [text]() -> std::int32_t {
    std::string message = "\"";
    message.append(text);
    message.append("\" is an invalid integer");
    throw ConversionError(message);
  };

  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  unsigned base = 10;
  std::string_view rest = text.substr(i);
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    i += 2;
  } else if (!rest.empty()) {
    switch (rest[0]) {
      case '$':
      case 'x':
      case 'X':
        base = 16;
        ++i;
        break;
      case '%':
        base = 2;
        ++i;
        break;
      case '&':
        base = 8;
        ++i;
        break;
      default:
        break;
    }
  }

  if (i == text.size()) {
    return fail();
  }
  // The magnitude of INT32_MIN; accumulating stops being needed past it, so a long run of
  // digits can never overflow the accumulator.
  constexpr std::uint64_t Limit = 2147483648u;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a') + 10;
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A') + 10;
    } else {
      return fail();
    }
    if (digit >= base) {
      return fail();
    }
    magnitude = magnitude * base + digit;
    if (magnitude > Limit) {
      return fail();
    }
  }
  if (negative) {
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude == Limit) {
    return fail();
  }
  return static_cast<std::int32_t>(magnitude);
}

std::string ReadScores(ScoreTable& table, const ScoreEntryListener& listener) {
  return ReadScoresFrom("Scores.txt", table, listener);
}

std::string ReadScoresFrom(const std::filesystem::path& file, ScoreTable& table,
                           const ScoreEntryListener& listener) {
  // The whole file is read, also past a Ctrl-Z: at most ScoreFile.limit bytes.
  return ParseScores(ReadWholeFile<std::string>(file, ScoreFile), table, listener);
}

std::string ParseScores(std::string_view bytes, ScoreTable& table,
                        const ScoreEntryListener& listener) {
  LineReader lines(bytes);
  int count = 0;
  std::string_view line;
  while (lines.Next(line)) {
    std::string_view kept = Trim(line);
    if (kept.empty()) {
      continue;
    }
    ++count;
    if (count > CategoryCount) {
      break;  // a ninth line already decides the result, and the table has room for eight only
    }
    Category category = count - 1;
    ScoreEntry& entry = table[static_cast<std::size_t>(category)];
    // The name goes in first: a bad points field leaves the new name beside the old points.
    entry.Name = std::string(Trim(kept.substr(0, NameColumns)));
    std::string_view field =
        kept.size() > NameColumns ? Trim(kept.substr(NameColumns, PointsColumns)) : "";
    std::int32_t points = StrToInt(field);
    entry.Points = points;
    entry.PointsText = PointsTextFor(points, field);
    if (listener) {
      listener(category, entry.PointsText);
    }
  }
  return count == CategoryCount ? "" : "Missing score category!";
}

}  // namespace tessaline
