// SPDX-License-Identifier: MIT
#include <windows.h>
#include <winioctl.h>

#include <system_error>

#include "testsupport/sparse_file.h"

namespace tessaline::test {

void MakeSparseFile(const std::filesystem::path& file, std::uintmax_t size) {
  const HANDLE handle = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(),
                            "cannot make " + file.string());
  }
  // Marked sparse, NTFS takes no space for the end set beyond the data; file systems without
  // sparse files (and Wine, which leaves a hole in the host's file anyway) refuse the mark.
  DWORD returned = 0;
  ::DeviceIoControl(handle, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(size);
  const bool sized = ::SetFilePointerEx(handle, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(handle);
  const DWORD error = ::GetLastError();
  ::CloseHandle(handle);
  if (!sized) {
    throw std::system_error(static_cast<int>(error), std::system_category(),
                            "cannot resize " + file.string());
  }
}

}  // namespace tessaline::test
