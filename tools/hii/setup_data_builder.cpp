#include "tools/hii/setup_data_builder.h"

#include <algorithm>

namespace tools {
namespace {

constexpr EFI_GUID kEntryFormSetGuid = Guid("9E3B6A41-52C7-4F08-B1D3-6C04E8A7F295");

void AlignRecord(Blob& blob) { blob.resize(AlignUp(blob.size(), 8)); }

// A count, the records' offsets from `base` bytes before the list, and the records.
Blob RecordList(const std::vector<Blob>& records, size_t base = 0) {
  Blob list = Pack(static_cast<UINT32>(records.size()));
  size_t offset = AlignUp(sizeof(UINT32) * (records.size() + 1), 8);
  for (const Blob& record : records) {
    Append(list, static_cast<UINT32>(base + offset));
    offset += record.size();
  }
  AlignRecord(list);
  for (const Blob& record : records) Append(list, record);
  return list;
}

IMAGE_VARIABLE VariableRecord(const SetupVariable& variable) {
  const VarStore& store = variable.Store;
  IMAGE_VARIABLE record{};
  record.VendorGuid = store.VendorGuid;
  store.Name.copy(record.Name, kVariableNameCapacity - 1);
  record.Attributes = store.Attributes;
  record.VarStoreId = store.Id;
  record.Flags = variable.Flags;
  if (store.Kind == IfrOp::VarStoreEfi) record.Flags |= kVariableEfiStore;
  if (store.Kind == IfrOp::VarStoreNameValue) record.Flags |= kVariableNameValue;
  record.Size = store.Size;
  return record;
}

std::vector<Blob> VariableRecords(const SetupData& data) {
  const SetupVariable unused{.Flags = kVariableNeverWritten | kVariableCacheOnly};
  std::vector<Blob> records(SetupData::kLeastVariableCount, Pack(VariableRecord(unused)));
  for (const auto& [index, variable] : data.Variables) {
    if (index >= records.size()) records.resize(index + 1, Pack(VariableRecord(unused)));
    records[index] = Pack(VariableRecord(variable));
  }
  return records;
}

// Lays the forms out as pages, and collects their controls.
class PageBuilder {
 public:
  // Page 0 is empty, and the first control is the blank one that an empty page stands on.
  explicit PageBuilder(const SetupData& data) : mData(data) {
    Append(mControls, IMAGE_CONTROL{});
    mPages.push_back(Pack(IMAGE_PAGE{}));
    for (size_t i = 0; i < data.FormSets.size(); ++i) AddFormSet(data.FormSets[i], static_cast<UINT16>(i + 1));
  }

  const std::vector<Blob>& Pages() const { return mPages; }
  const Blob& Controls() const { return mControls; }

 private:
  void AddFormSet(const EncodedFormSet& set, UINT16 row) {
    const auto rootPage = static_cast<UINT16>(mPages.size());
    std::map<UINT16, UINT16> pageOfForm;
    for (const EncodedForm& form : set.Forms) pageOfForm.emplace(form.FormId, rootPage + pageOfForm.size());

    for (const EncodedForm& form : set.Forms) {
      IMAGE_PAGE page{};
      page.FormSet = row;
      page.FormId = form.FormId;
      page.Title = form.Title;
      page.Index = pageOfForm.at(form.FormId);
      if (page.Index != rootPage) {
        const EncodedForm* parent = FormLeadingTo(set, form);
        page.Parent = parent != nullptr ? pageOfForm.at(parent->FormId) : rootPage;
        page.Flags = parent != nullptr ? 0 : kPageNotTopLevel;
      }
      page.ControlCount = static_cast<UINT32>(form.Controls.size());
      Blob record = Pack(page);
      for (const EncodedControl& control : form.Controls) {
        const auto destination = pageOfForm.find(control.DestinationForm);
        Append(record,
               AddControl(control, page.Index, destination != pageOfForm.end() ? destination->second : kNoPage));
      }
      AlignRecord(record);
      mPages.push_back(record);
    }
  }

  static const EncodedForm* FormLeadingTo(const EncodedFormSet& set, const EncodedForm& wanted) {
    for (const EncodedForm& form : set.Forms) {
      const auto link = std::ranges::find(form.Controls, wanted.FormId, &EncodedControl::DestinationForm);
      if (&form != &wanted && link != form.Controls.end()) return &form;
    }
    return nullptr;
  }

  UINT32 AddControl(const EncodedControl& control, UINT16 page, UINT16 destination) {
    IMAGE_CONTROL header = control.Header;
    header.Page = page;
    header.DestinationPage = destination;
    for (const auto& [index, variable] : mData.Variables) {
      if (control.Storage.Store != 0 && variable.Store.Id == control.Storage.Store) header.Variable = index;
    }
    const auto offset = static_cast<UINT32>(mControls.size());
    Append(mControls, header, control.FailSafeDefault, control.StandardDefault);
    AlignRecord(mControls);
    return offset;
  }

  const SetupData& mData;
  std::vector<Blob> mPages;
  Blob mControls;
};

}  // namespace

Blob BuildSetupData(const SetupData& data) {
  std::vector<Blob> rows = {Pack(SETUP_FORMSET_ROW{kEntryFormSetGuid, 0, 0})};
  Blob lengths;
  for (const EncodedFormSet& set : data.FormSets) {
    rows.push_back(Pack(set.Row));
    Append(lengths, IMAGE_FORMSET_LENGTH{static_cast<UINT32>(set.FormsPackage.size()), 0});
  }
  std::vector<Blob> specialControls;
  for (const SETUP_SPECIAL_CONTROL_RECORD& record : data.SpecialControls) specialControls.push_back(Pack(record));
  const PageBuilder pages(data);

  SETUP_DATA_HEADER header{};
  Blob image = Pack(header);
  AlignRecord(image);
  const auto place = [&image](const Blob& table) {
    const auto offset = static_cast<UINT32>(image.size());
    Append(image, table);
    AlignRecord(image);
    return offset;
  };
  header.EntryFormSetGuid = kEntryFormSetGuid;
  header.ScreenStrings = place(Pack(SETUP_SCREEN_STRINGS{}));
  header.PageList = place(RecordList(pages.Pages(), image.size()));
  header.ControlArea = place(pages.Controls());
  header.VariableList = place(RecordList(VariableRecords(data)));
  header.FormSetLengths = place(lengths);
  header.SpecialControls = place(RecordList(specialControls));
  header.FormSetList = place(RecordList(rows));
  CopyBytes(image, BytesOf(header));
  return image;
}

SETUP_SPECIAL_CONTROL_RECORD SpecialControl(const VarStore& tested, SPECIAL_CONTROL_KIND kind) {
  return {tested.VendorGuid, {}, kSpecialHasKind, {}, kind};
}

SETUP_SPECIAL_CONTROL_RECORD LaunchControl(const VarStore& tested, std::u16string_view paths) {
  SETUP_SPECIAL_CONTROL_RECORD record{tested.VendorGuid, {}, kSpecialLaunchPath, {}, SPECIAL_CONTROL_NONE};
  paths.copy(record.Paths, std::size(record.Paths) - 1);
  return record;
}

Blob BuildDefaultStore(const std::vector<StoredValue>& values) {
  constexpr std::array<CHAR8, 4> kSignature = {'N', 'V', 'A', 'R'};
  constexpr std::array<UINT8, 3> kNoNewerRecord = {0xFF, 0xFF, 0xFF};
  constexpr UINT8 kCommittedWithOwnGuid = 0x84;
  Blob store;
  for (const StoredValue& value : values) {
    const Blob rest =
        Pack(kNoNewerRecord, kCommittedWithOwnGuid, value.VendorGuid, std::u16string_view(value.Name), value.Value);
    Append(store, kSignature, static_cast<UINT16>(sizeof kSignature + sizeof(UINT16) + rest.size()), rest);
  }
  // No record uses the GUID table, but the store ends with its first entry.
  Append(store, EFI_GUID{});
  return store;
}

}  // namespace tools
