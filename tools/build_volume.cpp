// build_volume file OUTPUT GUID driver|application|freeform SECTION...
// build_volume volume OUTPUT FILE...
//
// A section is always-ready, name=TEXT, pe32=PATH, raw=PATH or freeform:GUID=PATH.

#include <fstream>

#include "base/byte_writer.h"
#include "base/text.h"
#include "tools/hii/build_files.h"
#include "tools/volume/volume_builder.h"

namespace tools {
namespace {

Blob ReadInput(const std::string& path, Errors& errors) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  Blob contents(file ? static_cast<UINTN>(file.tellg()) : 0);
  if (!file.seekg(0).read(reinterpret_cast<char*>(contents.data()), std::ssize(contents))) {
    errors.push_back("cannot read " + path);
  }
  return contents;
}

Blob ParseSection(const std::string& argument, Errors& errors) {
  const std::string kind = argument.substr(0, argument.find_first_of(":="));
  const std::string value = argument.substr(argument.find('=') + 1);
  if (kind == "always-ready") return AlwaysReadySection();
  if (kind == "name") return Section(EFI_SECTION_USER_INTERFACE, ByteWriter().WideText(Widen(value)).View());
  if (kind == "pe32") return Section(EFI_SECTION_PE32, ReadInput(value, errors));
  if (kind == "raw") return Section(EFI_SECTION_RAW, ReadInput(value, errors));
  if (kind == "freeform") return FreeformSection(Guid(&argument[kind.size() + 1]), ReadInput(value, errors));
  errors.push_back("unknown section " + argument);
  return {};
}

UINT8 FileType(std::string_view name) {
  if (name == "driver") return EFI_FV_FILETYPE_DRIVER;
  return name == "application" ? EFI_FV_FILETYPE_APPLICATION : EFI_FV_FILETYPE_FREEFORM;
}

int Run(const std::vector<std::string>& words) {
  const bool isFile = words.size() > 4 && words[0] == "file";
  if (!isFile && (words.size() < 3 || words[0] != "volume"))
    return Report({"usage: build_volume file|volume OUTPUT ..."});

  Errors errors;
  std::vector<Blob> parts;
  for (const std::string& word : std::span(words).subspan(isFile ? 4 : 2)) {
    parts.push_back(isFile ? ParseSection(word, errors) : ReadInput(word, errors));
  }
  if (!errors.empty()) return Report(errors);
  UpdateFile(words[1], isFile ? FirmwareFile(Guid(words[2].c_str()), FileType(words[3]), parts) : FirmwareVolume(parts),
             errors);
  return Report(errors);
}

}  // namespace
}  // namespace tools

int main(int count, char** arguments) { return tools::Run({arguments + 1, arguments + count}); }
