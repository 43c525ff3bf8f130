// SPDX-License-Identifier: MIT
#pragma once

// A temporary folder for a test, and a switch of the working directory for its life. The game
// reads its files from the working directory, so a test that starts it or its windows makes a
// folder of its own the working directory, filled with a copy of the game's data or empty.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tessaline::test {

// Makes `folder` the working directory until the object goes; the previous one comes back then.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::filesystem::path& folder);
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;
  ~WorkingDirectory();

 private:
  std::filesystem::path previous_;
};

// A fresh folder, removed again with everything in it when the object goes, also when the test
// took its own rights away.
class TempDir {
 public:
  enum Use {
    Plain,            // empty, the working directory stays where it is
    EmptyWorkingDir,  // empty, and the working directory meanwhile
    GameWorkingDir,   // a copy of the game's data folder (data/), and the working directory
  };

  explicit TempDir(Use use = Plain);
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

  // Writes `bytes` as the file `name` in the folder, replacing what was there.
  void Write(const std::filesystem::path& name, std::string_view bytes) const;
  // Copies the file at `source` into the folder as `name`, replacing what was there.
  void Copy(const std::filesystem::path& source, const std::filesystem::path& name) const;
  void Remove(const std::filesystem::path& name) const;

 private:
  std::filesystem::path path_;
  std::optional<WorkingDirectory> inside_;
};

}  // namespace tessaline::test
