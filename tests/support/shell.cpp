/*
 * Gives tests whole-file reading and writing, shell commands and a scratch folder that goes with
 * its object.
 */
#include "tests/support/shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

std::string ReadTextFile(const std::string& path) {
  std::ostringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

// Goes through ReadTextFile, which opens in binary mode, so zero bytes and line ends arrive
// unchanged.
std::vector<UINT8> ReadBinaryFile(const std::string& path) {
  const std::string text = ReadTextFile(path);
  const Bytes bytes = ElementBytes(text);
  return {bytes.data(), bytes.data() + bytes.size()};
}

void WriteBinaryFile(const std::string& path, Bytes contents) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(contents.data()), std::ssize(contents));
}

std::string RunShell(const std::string& command) {
  // The added folders come last, so a tool found in the caller's own PATH wins.
  FILE* pipe = popen(("PATH=$PATH:/usr/sbin:/sbin; " + command).c_str(), "r");
  std::string output;
  char piece[4096];
  while (const size_t size = fread(piece, 1, sizeof(piece), pipe)) output.append(piece, size);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return output;
}

// mkdtemp replaces the X's inside mPath itself.
TemporaryFolder::TemporaryFolder() { EXPECT_NE(mkdtemp(mPath.data()), nullptr); }

TemporaryFolder::~TemporaryFolder() { std::filesystem::remove_all(mPath); }
