// SPDX-License-Identifier: MIT
// The file reader's system side on POSIX systems: open(2), fstat(2), read(2).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "files/file_reader.h"

namespace tessaline {

namespace {

SystemFailure FailureOf(int error) {
  SystemFailure::Cause cause = SystemFailure::Cause::Other;
  if (error == ENOENT) {
    cause = SystemFailure::Cause::NotFound;
  } else if (error == EACCES || error == EPERM) {
    cause = SystemFailure::Cause::AccessDenied;
  }
  return {cause, std::error_code(error, std::generic_category()).message()};
}

}  // namespace

FileReader::Handle::~Handle() {
  if (value >= 0) {
    ::close(static_cast<int>(value));
  }
}

std::uintmax_t FileReader::Open() {
  // O_NONBLOCK: a FIFO opens at once instead of waiting for a writer; O_NOCTTY: a terminal never
  // becomes the controlling one. Neither changes how a regular file reads. POSIX has no share
  // modes: kind_.sharing locks nothing here.
  int fd;
  do {
    fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    Fail(FailureOf(errno));
  }
  file_.value = fd;
  // The descriptor, not the name: what is checked is what will be read.
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    Fail(FailureOf(errno));
  }
  if (!S_ISREG(info.st_mode)) {
    Refuse("not a regular file");
  }
  return static_cast<std::uintmax_t>(info.st_size);
}

std::size_t FileReader::ReadSome(char* buffer, std::size_t size) {
  ssize_t got;
  do {
    got = ::read(static_cast<int>(file_.value), buffer, size);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    Fail(FailureOf(errno));
  }
  return static_cast<std::size_t>(got);
}

}  // namespace tessaline
