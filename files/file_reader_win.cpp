// SPDX-License-Identifier: MIT
// The file reader's system side on Windows: CreateFileW with the path's own wide characters,
// GetFileType and the file's attributes to refuse what is not a regular disk file, ReadFile.
#include <windows.h>

#include <algorithm>
#include <string>

#include "files/device_name.h"
#include "files/file_reader.h"

namespace tessaline {

namespace {

// The system's text of an error code, in UTF-8 and without the line break it ends with.
std::string SystemText(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = length > 0 ? std::wstring(text, length) : std::wstring();
  ::LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) {
    wide.pop_back();
  }
  if (wide.empty()) {
    return "system error " + std::to_string(error);
  }
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
  return utf8;
}

SystemFailure FailureOf(DWORD error) {
  SystemFailure::Cause cause = SystemFailure::Cause::Other;
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    cause = SystemFailure::Cause::NotFound;
  } else if (error == ERROR_ACCESS_DENIED) {
    cause = SystemFailure::Cause::AccessDenied;
  }
  return {cause, SystemText(error)};
}

}  // namespace

FileReader::Handle::~Handle() {
  if (value != -1) {
    ::CloseHandle(reinterpret_cast<HANDLE>(value));
  }
}

std::uintmax_t FileReader::Open() {
  if (NamesADevice(path_.native())) {
    Refuse("not a regular file");
  }
  // Others may always read; they may write, rename or delete only where the kind allows it.
  DWORD share = FILE_SHARE_READ;
  if (kind_.sharing == FileSharing::Everyone) {
    share |= FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  }
  // FILE_FLAG_BACKUP_SEMANTICS lets a folder open, so that it is refused as what it is (not a
  // regular file) instead of as a denied access.
  const HANDLE file =
      ::CreateFileW(path_.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    Fail(FailureOf(::GetLastError()));
  }
  file_.value = reinterpret_cast<std::intptr_t>(file);
  // The handle, not the name: what is checked is what will be read. A pipe, a console or any
  // other device has a type of its own; a volume or a folder opened by its path is of type disk
  // but has the attributes of a folder or of a device, or none that a file has.
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    Refuse("not a regular file");
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(file, &info)) {
    Refuse("not a regular file");
  }
  if ((info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0) {
    Refuse("not a regular file");
  }
  return (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
}

std::size_t FileReader::ReadSome(char* buffer, std::size_t size) {
  // ReadFile takes at most a DWORD of bytes at once; the callers ask again for the rest.
  const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(size, DWORD{1} << 30));
  DWORD got = 0;
  if (!::ReadFile(reinterpret_cast<HANDLE>(file_.value), buffer, ask, &got, nullptr)) {
    Fail(FailureOf(::GetLastError()));
  }
  return got;
}

}  // namespace tessaline
