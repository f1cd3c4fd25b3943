#include "engine/core/forms/setup_data.h"

#include "base/device_path.h"
#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/text.h"
#include "platform/uefi/firmware_volume.h"

SETUP_SCREEN_STRINGS gScreenStrings;
std::vector<SETUP_SPECIAL_CONTROL_RECORD> gSpecialControlList;

namespace {

PoolBuffer gSection;
Bytes gImage;
SETUP_DATA_HEADER gHeader;

ByteReader ReaderAt(UINTN offset) {
  ByteReader reader(gImage);
  reader.Seek(offset);
  return reader;
}

// The offsets that follow a count, as far as the image holds them.
std::vector<UINTN> ReadOffsets(ByteReader list, UINTN count, UINTN base) {
  std::vector<UINTN> offsets(std::min(count, list.Remaining() / sizeof(UINT32)));
  for (UINTN& offset : offsets) offset = base + list.LittleEndian32();
  return offsets;
}

std::vector<UINTN> ReadList(UINTN list, UINTN base) {
  return ReadOffsets(ReaderAt(list + sizeof(UINT32)), ReadAt<UINT32>(gImage, list), base);
}

std::vector<SETUP_FORMSET_ROW> ReadFormSetRows() {
  const std::vector<UINTN> offsets = ReadList(gHeader.FormSetList, gHeader.FormSetList);
  std::vector<SETUP_FORMSET_ROW> rows(offsets.size());
  ByteReader reader = ReaderAt(offsets.empty() ? 0 : offsets.front());
  for (SETUP_FORMSET_ROW& row : rows) row = reader.Read<SETUP_FORMSET_ROW>();
  return rows;
}

SETUP_VARIABLE_RECORD ReadVariableRecord(UINTN offset) {
  const auto variable = ReadAt<IMAGE_VARIABLE>(gImage, offset);
  return {.VendorGuid = variable.VendorGuid,
          .Name = WideTextIn(BytesOf(variable.Name)).substr(0, kVariableNameCapacity - 1),
          .Attributes = variable.Attributes,
          .VarStoreId = variable.VarStoreId,
          .Flags = variable.Flags,
          .VarStoreInfo = variable.VarStoreInfo,
          .Size = variable.Size};
}

SETUP_PAGE_RECORD ReadPage(UINTN offset) {
  const auto page = ReadAt<IMAGE_PAGE>(gImage, offset);
  return {.FormSet = page.FormSet,
          .FormId = page.FormId,
          .Title = page.Title,
          .Index = page.Index,
          .Parent = page.Parent,
          .Flags = page.Flags};
}

PREBUILT_CONTROL ReadControl(UINTN offset, UINTN* end = nullptr) {
  ByteReader reader = ReaderAt(offset);
  const auto stored = reader.Read<IMAGE_CONTROL>();
  const auto readValue = [&] {
    const Bytes value = reader.Bytes(stored.DefaultWidth);
    return std::vector<UINT8>(value.begin(), value.end());
  };
  SETUP_CONTROL_RECORD control{.Kind = stored.Kind,
                               .Flags = stored.Flags,
                               .Page = stored.Page,
                               .QuestionId = stored.QuestionId,
                               .Prompt = stored.Prompt,
                               .Help = stored.Help,
                               .DevicePathId = stored.DevicePathId,
                               .KeyA = stored.KeyA,
                               .KeyB = stored.KeyB,
                               .DestinationPage = stored.DestinationPage,
                               .TargetQuestion = stored.TargetQuestion};
  control.ManufacturingDefault = readValue();
  control.StandardDefault = readValue();
  for (UINT8 i = 0; i < stored.DefaultCount; ++i)
    control.DefaultEntries.push_back({reader.LittleEndian16(), readValue()});
  if (end) *end = reader.Position();
  return {std::move(control), stored.Variable, stored.Opcode, stored.Condition ? stored.Opcode + stored.Condition : 0};
}

}  // namespace

EFI_STATUS SetupDataLoad(EFI_HANDLE imageHandle) {
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(imageHandle);
  if (!loaded) return EFI_UNSUPPORTED;
  const DevicePath path(loaded->FilePath);
  const auto file = path.Find(MEDIA_DEVICE_PATH, MEDIA_FW_FILE_DP);
  if (!file) return EFI_UNSUPPORTED;

  PoolBuffer section;
  for (UINTN instance = 0; ReadAt<EFI_GUID>(section, 0) != gSetupDataSectionGuid; ++instance) {
    RETURN_IF_ERROR(ReadFirmwareSection(loaded->DeviceHandle, ReadAt<EFI_GUID>(file->Data, 0),
                                        EFI_SECTION_FREEFORM_SUBTYPE_GUID, instance, section));
  }
  gSection = std::move(section);
  SetupDataUse(gSection.Span().subspan(sizeof(EFI_GUID)));
  return EFI_SUCCESS;
}

void SetupDataUse(Bytes image) {
  gImage = image;
  gHeader = ReadAt<SETUP_DATA_HEADER>(gImage, 0);
  gScreenStrings = ReadAt<SETUP_SCREEN_STRINGS>(gImage, gHeader.ScreenStrings);
  gSpecialControlList.clear();
  for (const UINTN offset : ReadList(gHeader.SpecialControls, gHeader.SpecialControls)) {
    gSpecialControlList.push_back(ReadAt<SETUP_SPECIAL_CONTROL_RECORD>(gImage, offset));
  }
}

void SetupDataIndex() {
  gSetupFormSetList = ReadFormSetRows();
  gSetupVariableList.clear();
  for (const UINTN offset : ReadList(gHeader.VariableList, gHeader.VariableList)) {
    gSetupVariableList.push_back(ReadVariableRecord(offset));
  }
  gSetupPageList.clear();
  // So do the pages, each with the offsets of its controls; a damaged image could name one page many times.
  for (UINTN end = 0; const UINTN offset : ReadList(gHeader.PageList, 0)) {
    if (offset < end) break;
    gSetupPageList.push_back(std::make_unique<SETUP_PAGE_RECORD>(ReadPage(offset)));
    end = offset + sizeof(IMAGE_PAGE) + sizeof(UINT32) * ReadAt<IMAGE_PAGE>(gImage, offset).ControlCount;
  }
}

UINT32 SetupDataVariableCount() { return ReadAt<UINT32>(gImage, gHeader.VariableList); }

std::vector<PREBUILT_CONTROL> SetupDataControls(UINT32 page) {
  if (page >= ReadAt<UINT32>(gImage, gHeader.PageList)) return {};
  ByteReader reader = ReaderAt(ReadAt<UINT32>(gImage, gHeader.PageList + sizeof(UINT32) * (page + 1)));
  const UINT32 count = reader.Read<IMAGE_PAGE>().ControlCount;
  std::vector<PREBUILT_CONTROL> controls;
  // A page's records follow one another. Where they overlap the image is damaged, and would cost a copy of the same
  // bytes for each time that it names them.
  for (UINTN end = 0; controls.size() < count && reader.Remaining() >= sizeof(UINT32);) {
    const UINTN offset = gHeader.ControlArea + reader.LittleEndian32();
    if (offset < end) break;
    controls.push_back(ReadControl(offset, &end));
  }
  return controls;
}

PREBUILT_CONTROL SetupDataFirstControl() { return ReadControl(gHeader.ControlArea); }

bool SetupDataHasPagesOf(const EFI_GUID& formSet) {
  const std::vector<SETUP_FORMSET_ROW> rows = ReadFormSetRows();
  return std::ranges::any_of(ReadList(gHeader.PageList, 0), [&](UINTN offset) {
    const UINT16 row = ReadAt<IMAGE_PAGE>(gImage, offset).FormSet;
    return row < rows.size() && rows[row].FormSetGuid == formSet;
  });
}

bool SetupDataMatchesPackage(const SETUP_FORMSET_ROW& formSet, size_t packageLength) {
  const std::vector<SETUP_FORMSET_ROW> rows = ReadFormSetRows();
  ByteReader lengths = ReaderAt(gHeader.FormSetLengths);
  for (size_t row = 1; row < rows.size() && lengths.Position() < gHeader.SpecialControls; ++row) {
    if (lengths.Read<IMAGE_FORMSET_LENGTH>().PackageLength != packageLength && rows[row] == formSet) return false;
  }
  return true;
}
