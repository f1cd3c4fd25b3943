#include "tools/hii/build_files.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>

namespace tools {
namespace {

std::optional<std::string> Read(const std::filesystem::path& path) {
  const std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

}  // namespace

SourceFile ReadLanguageFile(const std::filesystem::path& folder, std::string_view language, Errors& errors) {
  const std::string path = folder / (std::string(language) + ".txt");
  const auto text = Read(path);
  if (!text) errors.push_back(path + ": cannot be read");
  return {path, text.value_or("")};
}

void UpdateFile(const std::filesystem::path& path, std::string_view content, Errors& errors) {
  if (Read(path) == content) return;
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  std::ofstream file(path, std::ios::binary);
  if (!(file << content << std::flush)) errors.push_back(path.string() + ": cannot be written");
}

void UpdateFile(const std::filesystem::path& path, const Blob& content, Errors& errors) {
  UpdateFile(path, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()), errors);
}

int Report(const Errors& errors) {
  for (const std::string& error : errors) std::fprintf(stderr, "%s\n", error.c_str());
  return errors.empty() ? 0 : 1;
}

}  // namespace tools
