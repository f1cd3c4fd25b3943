// Builds the driver's string package list, and the header that names its strings.

#include "tools/hii/build_files.h"

namespace {

constexpr EFI_GUID kPackageListGuid = Guid("5C1F0B7E-3A64-4D29-9E85-71D2C6A04B13");

}  // namespace

int main(int argc, char** argv) {
  using namespace tools;
  if (argc != 4) return Report({"usage: build_strings STRINGS_FOLDER OUT_HEADER OUT_PACKAGE_LIST"});

  Errors errors;
  const StringCatalog catalog(ReadLanguageFile(argv[1], kLanguages.front(), errors), errors);
  std::vector<Blob> packages = {StringPackage(kLanguages.front(), catalog.English())};
  for (const std::string_view language : std::span(kLanguages).subspan(1)) {
    packages.push_back(StringPackage(language, catalog.Translate(ReadLanguageFile(argv[1], language, errors), errors)));
  }
  if (errors.empty()) {
    UpdateFile(argv[2], catalog.Header(), errors);
    UpdateFile(argv[3], PackageList(kPackageListGuid, packages), errors);
  }
  return Report(errors);
}
