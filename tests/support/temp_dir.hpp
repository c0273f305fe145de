// A fresh temporary directory for one test, removed with everything in it
// when the test ends.
#pragma once

#include <filesystem>
#include <string>

struct TempDir {
  std::filesystem::path path;  // absolute, created by the constructor

  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The path of a file or folder inside the directory, as a text.
  std::string file(const std::string& name) const { return (path / name).string(); }
};
