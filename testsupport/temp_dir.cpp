// SPDX-License-Identifier: MIT
#include "testsupport/temp_dir.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <system_error>

#include "testsupport/file_helpers.h"

namespace tessaline::test {

namespace fs = std::filesystem;

WorkingDirectory::WorkingDirectory(const fs::path& folder) : previous_(fs::current_path()) {
  fs::current_path(folder);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code error;
  fs::current_path(previous_, error);
  if (error) {
    ADD_FAILURE() << "cannot go back to " << previous_ << ": " << error.message();
  }
}

TempDir::TempDir(Use use) {
  // A name that no other folder has: create_directory makes it only where nothing is yet.
  std::random_device random;
  const fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const fs::path candidate = base / ("tessaline-" + std::to_string(random()));
    std::error_code error;
    if (fs::create_directory(candidate, error)) {
      path_ = candidate;
    }
  }
  if (path_.empty()) {
    ADD_FAILURE() << "no temporary folder could be made in " << base;
    return;
  }
  if (use == GameWorkingDir) {
    // File by file: mingw's fs::copy refuses to copy a folder into one that exists.
    const fs::path data = TESSALINE_DATA;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(data)) {
      const fs::path copy = path_ / entry.path().lexically_relative(data);
      if (entry.is_directory()) {
        fs::create_directory(copy);
      } else {
        fs::copy_file(entry.path(), copy);
      }
    }
  }
  if (use != Plain) {
    inside_.emplace(path_);
  }
}

TempDir::~TempDir() {
  inside_.reset();  // a folder that is the working directory cannot be removed on Windows
  if (path_.empty()) {
    return;
  }
  std::error_code ignored;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void TempDir::Write(const fs::path& name, std::string_view bytes) const {
  WriteFile(path_ / name, bytes);
}

void TempDir::Copy(const fs::path& source, const fs::path& name) const {
  // Removed first: mingw's fs::copy_file refuses to overwrite, whatever its options say.
  fs::remove(path_ / name);
  fs::copy_file(source, path_ / name);
}

void TempDir::Remove(const fs::path& name) const {
  fs::remove(path_ / name);
}

}  // namespace tessaline::test
