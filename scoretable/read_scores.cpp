#include "scoretable/read_scores.h"

#include <cstddef>
#include <string>

#include "files/file_reader.h"
#include "scoretable/errors.h"

namespace tessaline {

namespace {

// Every byte from 0 to 32 counts as blank. Bytes are compared unsigned so that UTF-8 lead and
// continuation bytes (128 and up) are never mistaken for blanks.
bool IsBlank(char c) {
  return static_cast<unsigned char>(c) <= 32;
}

constexpr char kEndOfData = 26;  // Ctrl-Z: it and everything after it are not data
constexpr std::size_t kNameColumns = 19;
constexpr std::size_t kPointsColumns = 3;
constexpr std::size_t kUsedColumns = kNameColumns + kPointsColumns;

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

// An open file read in blocks, byte by byte, up to the end of the file or the first Ctrl-Z.
// The file reader refuses what is not a regular file or is over the score table's limit, and
// closes the file when the object goes, whichever way the reading ends.
class ByteSource {
 public:
  explicit ByteSource(const std::filesystem::path& file) : file_(file, ScoreFile) {}

  // The next byte, or false at the end of data.
  bool Next(char& c) {
    if (!Peek(c)) {
      return false;
    }
    ++pos_;
    return true;
  }

  // The next byte without taking it, or false at the end of data.
  bool Peek(char& c) {
    if (pos_ == len_ && !Fill()) {
      return false;
    }
    if (buffer_[pos_] == kEndOfData) {
      ended_ = true;
      return false;
    }
    c = buffer_[pos_];
    return true;
  }

 private:
  bool Fill() {
    if (ended_) {
      return false;
    }
    pos_ = 0;
    len_ = file_.Read(buffer_, sizeof buffer_);
    if (len_ == 0) {
      ended_ = true;
      return false;
    }
    return true;
  }

  FileReader file_;
  char buffer_[8192];
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool ended_ = false;
};

// Reads one line without its line end (LF, CR or CR LF) into `line`. Only the columns that
// matter are kept: leading blanks are dropped, and of the rest the first 22 bytes are kept.
// Dropping the rest is safe because both fields are trimmed on their own, so the blanks at the
// line's far end never reach them, and it keeps memory bounded on an absurdly long line.
// Returns false when the end of data came before any byte of a line.
bool ReadLine(ByteSource& source, std::string& line) {
  line.clear();
  char c;
  if (!source.Peek(c)) {
    return false;
  }
  while (source.Next(c)) {
    if (c == '\n') {
      break;
    }
    if (c == '\r') {
      char after;
      if (source.Peek(after) && after == '\n') {
        source.Next(after);
      }
      break;
    }
    if (line.empty() && IsBlank(c)) {
      continue;
    }
    if (line.size() < kUsedColumns) {
      line.push_back(c);
    }
  }
  return true;
}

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
  constexpr std::uint64_t kLimit = 2147483648u;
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
    if (magnitude > kLimit) {
      return fail();
    }
  }
  if (negative) {
    return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude == kLimit) {
    return fail();
  }
  return static_cast<std::int32_t>(magnitude);
}

std::string ReadScores(ScoreTable& table, const ScoreEntryListener& listener) {
  return ReadScoresFrom("Scores.txt", table, listener);
}

std::string ReadScoresFrom(const std::filesystem::path& file, ScoreTable& table,
                           const ScoreEntryListener& listener) {
  ByteSource source(file);
  int count = 0;
  std::string line;
  while (ReadLine(source, line)) {
    std::string_view kept = Trim(line);
    if (kept.empty()) {
      continue;
    }
    if (count > CategoryCount) {
      continue;  // only counted (and no further than nine): the table has room for eight
    }
    ++count;
    if (count > CategoryCount) {
      continue;
    }
    Category category = count - 1;
    ScoreEntry& entry = table[static_cast<std::size_t>(category)];
    // The name goes in first: a bad points field leaves the new name beside the old points.
    entry.Name = std::string(Trim(kept.substr(0, kNameColumns)));
    std::string_view field =
        kept.size() > kNameColumns ? Trim(kept.substr(kNameColumns, kPointsColumns)) : "";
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
