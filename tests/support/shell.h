#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"

// Empty for a file that is not there.
std::string ReadTextFile(const std::string& path);
std::vector<UINT8> ReadBinaryFile(const std::string& path);
void WriteBinaryFile(const std::string& path, Bytes contents);

// Returns what the command printed. Its failure fails the test.
std::string RunShell(const std::string& command);

class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::string& Path() const { return mPath; }
  std::string operator/(const std::string& name) const { return mPath + '/' + name; }

 private:
  std::string mPath = "/tmp/velk-XXXXXX";
};
