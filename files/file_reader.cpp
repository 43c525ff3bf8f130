// SPDX-License-Identifier: MIT
#include "files/file_reader.h"

#include <string>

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

FileReader::FileReader(const std::filesystem::path& path, const FileKind& kind)
    : path_(path), kind_(kind) {
  const std::uintmax_t size = Open();
  if (size > kind_.limit) {
    RefuseAsTooLarge();
  }
  sizeAtOpen_ = static_cast<std::size_t>(size);
}

std::size_t FileReader::Read(char* buffer, std::size_t size) {
  const std::size_t got = ReadSome(buffer, size);
  total_ += got;
  if (total_ > kind_.limit) {
    RefuseAsTooLarge();  // it grew past the limit while being read
  }
  return got;
}

void FileReader::Fail(const SystemFailure& failure) const {
  if (kind_.messages == FileMessages::Lines) {
    if (failure.cause == SystemFailure::Cause::NotFound) {
      throw IoError("File not found");
    }
    if (failure.cause == SystemFailure::Cause::AccessDenied) {
      throw IoError("Access denied");
    }
  }
  Refuse(failure.reason);
}

void FileReader::RefuseAsTooLarge() const {
  Refuse("larger than " + LimitText(kind_.limit));
}

void FileReader::Refuse(const std::string& reason) const {
  if (kind_.messages == FileMessages::Lines) {
    throw IoError(reason);
  }
  // The path in the system's own spelling (its separators), as UTF-8 like every message.
  const std::u8string name = path_.u8string();
  throw IoError("Unable to open file \"" + std::string(name.begin(), name.end()) + "\": " + reason);
}

}  // namespace tessaline
