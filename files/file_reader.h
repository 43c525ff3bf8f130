// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "files/file_kind.h"

namespace tessaline {

// What the system said when it could not open or read a file: the kind of failure the texts of
// the score table single out, and the system's own description of it.
struct SystemFailure {
  enum class Cause { NotFound, AccessDenied, Other };
  Cause cause;
  std::string reason;
};

// One open file of the game's data, read from the start to its end.
//
// Opening never blocks (a FIFO without a writer opens at once) and anything that is not a
// regular file on disk (a FIFO, a device, a socket, a folder; on Windows also the device names
// such as NUL or COM1.txt and the paths of the device namespace, \\.\) is refused before any
// byte is read: "not a regular file". A file larger than its kind's limit is refused there too,
// before the caller takes memory for it: "larger than 2 MiB". A file that grows while it is read
// is refused the same way as soon as more than the limit has been read. Every failure throws
// IoError worded as the kind says (FileMessages), with the system's own reason.
//
// The system's side (opening, checking, reading, closing) is in file_reader_unix.cpp and
// file_reader_win.cpp, of which the build takes the one of its platform.
class FileReader {
 public:
  FileReader(const std::filesystem::path& path, const FileKind& kind);
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;

  // The file's size when it was opened; it is at most the limit.
  std::size_t SizeAtOpen() const { return sizeAtOpen_; }

  // Reads up to `size` (> 0) bytes into `buffer`; returns 0 only at the end of the file.
  std::size_t Read(char* buffer, std::size_t size);

 private:
  // The system's handle of the open file (a descriptor, or a Windows HANDLE), closed on every way
  // out, a constructor that throws included. -1 stands for none on both systems.
  struct Handle {
    std::intptr_t value = -1;
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle();
  };

  // Opens the file into `file_`, refuses what is not a regular file and returns its size.
  std::uintmax_t Open();
  // Reads up to `size` bytes from the system; 0 at the end.
  std::size_t ReadSome(char* buffer, std::size_t size);

  [[noreturn]] void Fail(const SystemFailure& failure) const;
  [[noreturn]] void Refuse(const std::string& reason) const;
  [[noreturn]] void RefuseAsTooLarge() const;

  std::filesystem::path path_;
  FileKind kind_;
  Handle file_;
  std::size_t sizeAtOpen_ = 0;
  std::size_t total_ = 0;
};

// Reads what is left of an open file into a container of bytes with resize() and data()
// (std::string, QByteArray). The buffer starts at the size the file had when it was opened and
// grows only if the file grows, never past the limit by more than the one byte that shows it.
template <class Bytes>
Bytes ReadRest(FileReader& reader, std::size_t limit) {
  Bytes bytes;
  std::size_t used = 0;
  // One byte more than the size: reading it shows the end of the file, or that it grew.
  std::size_t size = reader.SizeAtOpen() + 1;
  for (;;) {
    bytes.resize(static_cast<decltype(bytes.size())>(size));
    const std::size_t got = reader.Read(bytes.data() + used, size - used);
    if (got == 0) {
      break;
    }
    used += got;
    if (used == size) {
      // The reader throws once more than `limit` bytes came, so limit + 1 bytes always do.
      size = size > limit / 2 ? limit + 1 : size * 2;
    }
  }
  bytes.resize(static_cast<decltype(bytes.size())>(used));
  return bytes;
}

// Reads a whole file of the given kind; see FileReader for what is refused.
template <class Bytes>
Bytes ReadWholeFile(const std::filesystem::path& path, const FileKind& kind) {
  FileReader reader(path, kind);
  return ReadRest<Bytes>(reader, kind.limit);
}

}  // namespace tessaline
