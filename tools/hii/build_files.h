#pragma once

#include <filesystem>

#include "tools/hii/string_file.h"

// The inputs and outputs of the programs that the build runs.
namespace tools {

SourceFile ReadLanguageFile(const std::filesystem::path& folder, std::string_view language, Errors& errors);

// Leaves a file that is already right untouched, so that nothing is rebuilt for it.
void UpdateFile(const std::filesystem::path& path, std::string_view content, Errors& errors);
void UpdateFile(const std::filesystem::path& path, const Blob& content, Errors& errors);

// Prints the errors and returns the program's exit code.
int Report(const Errors& errors);

}  // namespace tools
