#include "engine/core/run_time_texts.h"

#include "base/byte_writer.h"
#include "engine/core/hii_strings.h"

namespace {

constexpr EFI_GUID kRunTimeTextsGuid = Guid("A48299DA-A893-4D60-A499-D38378BE6BDB");

UINT32 PackageHeader(UINT8 type, UINTN length) { return UINT32{type} << 24 | static_cast<UINT32>(length); }

// One string package, whose first string is its language's name, as in every package of texts.
std::vector<UINT8> EnglishPackageList() {
  constexpr UINT8 kTextBlock = 0x14;  // a string in UCS-2
  constexpr UINT8 kEndBlock = 0x00;
  constexpr std::string_view kLanguage = "en-US";
  constexpr UINT16 kLanguageWindowLength = 16;
  constexpr UINT32 kHeaderSize =
      3 * sizeof(UINT32) + kLanguageWindowLength * sizeof(CHAR16) + sizeof(EFI_STRING_ID) + kLanguage.size() + 1;
  ByteWriter strings;
  strings.LittleEndian32(0).LittleEndian32(kHeaderSize).LittleEndian32(kHeaderSize);
  strings.Fill(kLanguageWindowLength * sizeof(CHAR16)).LittleEndian16(1).AsciiText(kLanguage);
  strings.Byte(kTextBlock).WideText(u"English").Byte(kEndBlock);
  strings.Patch(0, PackageHeader(EFI_HII_PACKAGE_STRINGS, strings.Size()));

  ByteWriter list;
  list.Write(kRunTimeTextsGuid).LittleEndian32(0).Append(strings.View());
  list.LittleEndian32(PackageHeader(EFI_HII_PACKAGE_END, sizeof(UINT32)));
  list.Patch(sizeof(EFI_GUID), static_cast<UINT32>(list.Size()));
  return list.Take();
}

}  // namespace

EFI_HII_HANDLE HiiRunTimeTexts() {
  static bool tried = false;
  static EFI_HII_HANDLE texts = nullptr;
  if (std::exchange(tried, true) || (!gHiiDatabase && EFI_ERROR(HiiLocateProtocols()))) return texts;
  const std::vector<UINT8> list = EnglishPackageList();
  const auto* header = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data());
  if (EFI_ERROR(gHiiDatabase->NewPackageList(gHiiDatabase, header, nullptr, &texts))) texts = nullptr;
  return texts;
}
