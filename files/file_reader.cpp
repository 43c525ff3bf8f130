#include "files/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

#include "files/io_error.h"

namespace tessaline {

namespace {

// "16 MiB", "4 KiB" or "100 bytes": the limit as a person would write it.
std::string LimitText(std::size_t limit) {
  constexpr std::size_t KiB = 1024;
  if (limit >= MiB && limit % MiB == 0) {
    return std::to_string(limit / MiB) + " MiB";
  }
  if (limit >= KiB && limit % KiB == 0) {
    return std::to_string(limit / KiB) + " KiB";
  }
  return std::to_string(limit) + " bytes";
}

}  // namespace

FileReader::Descriptor::~Descriptor() {
  if (fd >= 0) {
    ::close(fd);
  }
}

FileReader::FileReader(const std::filesystem::path& path, const FileKind& kind)
    : path_(path), kind_(kind) {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; O_NOCTTY: a terminal never
  // becomes the controlling one. Neither changes how a regular file reads.
  do {
    file_.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (file_.fd < 0 && errno == EINTR);
  if (file_.fd < 0) {
    Fail(errno);
  }
  // The descriptor, not the name: what is checked is what will be read.
  struct stat info {};
  if (::fstat(file_.fd, &info) != 0) {
    Fail(errno);
  }
  if (!S_ISREG(info.st_mode)) {
    Refuse("not a regular file");
  }
  if (static_cast<std::uintmax_t>(info.st_size) > kind_.limit) {
    RefuseAsTooLarge();
  }
  sizeAtOpen_ = static_cast<std::size_t>(info.st_size);
}

std::size_t FileReader::Read(char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = ::read(file_.fd, buffer, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    Fail(errno);
  }
  total_ += static_cast<std::size_t>(got);
  if (total_ > kind_.limit) {
    RefuseAsTooLarge();  // it grew past the limit while being read
  }
  return static_cast<std::size_t>(got);
}

void FileReader::Fail(int error) const {
  if (kind_.messages == FileMessages::Lines) {
    if (error == ENOENT) {
      throw IoError("File not found");
    }
    if (error == EACCES || error == EPERM) {
      throw IoError("Access denied");
    }
  }
  Refuse(std::error_code(error, std::generic_category()).message());
}

void FileReader::RefuseAsTooLarge() const {
  Refuse("larger than " + LimitText(kind_.limit));
}

void FileReader::Refuse(const std::string& reason) const {
  if (kind_.messages == FileMessages::Lines) {
    throw IoError(reason);
  }
  throw IoError("Unable to open file \"" + path_.string() + "\": " + reason);
}

}  // namespace tessaline
