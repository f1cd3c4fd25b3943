// Stands in for libFuzzer: `NAME_fuzz [FILE...]` runs the target on those files, or else on its seeds and findings.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/fuzz/fuzz_target.h"
#include "tests/support/shell.h"

int main(int count, char** arguments) {
  Seeds inputs;
  for (const char* file : std::span(arguments + 1, count - 1)) inputs.push_back(ReadBinaryFile(file));
  if (inputs.empty()) {
    const std::string program = std::filesystem::path(arguments[0]).filename();
    inputs = MakeSeeds();
    if (inputs.empty()) return EXIT_FAILURE;
    for (auto& finding : FilesIn("tests/fuzz/findings/" + program.substr(0, program.rfind('_')))) {
      inputs.push_back(std::move(finding));
    }
  }
  for (const auto& input : inputs) LLVMFuzzerTestOneInput(input.data(), input.size());
  return testing::UnitTest::GetInstance()->Failed();
}
