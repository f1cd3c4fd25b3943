#include "engine/core/forms/tables.h"

#include "engine/core/console_strings.h"
#include "engine/core/upper_layers.h"
#include "platform/uefi/console.h"
#include "platform/uefi/services.h"
#include "resources/strings.h"

UINTN gEntryPageCount;

namespace {

constexpr size_t kVariableLimit = 300;
constexpr size_t kControlsPerPageLimit = 0xFFFE;
constexpr UINTN kNoticeSeconds = 20;
constexpr UINTN kEntryBehindDoubleSpacer = 7;

std::vector<std::unique_ptr<SETUP_CONTROL_RECORD>> gSetupControlArea;
std::vector<std::unique_ptr<FormsPackage>> gFormsPackages;

}  // namespace

SETUP_CONTROL_RECORD* ControlAreaAppend(SETUP_CONTROL_RECORD control) {
  return gSetupControlArea.emplace_back(std::make_unique<SETUP_CONTROL_RECORD>(std::move(control))).get();
}

const FormsPackage* FormsPackageKeep(std::unique_ptr<FormsPackage> package) {
  // Many drivers publish the same few versions of their forms over and over.
  for (const auto& kept : gFormsPackages) {
    if (std::ranges::equal(kept->Contents(), package->Contents())) return kept.get();
  }
  return gFormsPackages.emplace_back(std::move(package)).get();
}

SETUP_PAGE_RECORD& PageAppend(SETUP_PAGE_RECORD page) {
  if (page.Controls.size() >= kControlsPerPageLimit) {
    SetupShowUnrecoverableError(kStrTooManyControls);
  }
  page.Index = static_cast<UINT16>(gSetupPageList.size());
  return *gSetupPageList.emplace_back(std::make_unique<SETUP_PAGE_RECORD>(std::move(page)));
}

UINT32 VariableAppend(SETUP_VARIABLE_RECORD variable) {
  gSetupVariableList.push_back(std::move(variable));
  if (gSetupVariableList.size() >= kVariableLimit) {
    SetupShowUnrecoverableError(kStrTooManyVariables);
  }
  return static_cast<UINT32>(gSetupVariableList.size() - 1);
}

UINT16 FormSetRowFindOrAdd(const SETUP_FORMSET_ROW& row) {
  const size_t index = std::ranges::find(gSetupFormSetList, row) - gSetupFormSetList.begin();
  if (index == gSetupFormSetList.size()) gSetupFormSetList.push_back(row);
  return static_cast<UINT16>(index);
}

void EntryPageAppend(const SETUP_PAGE_RECORD& destination) {
  // The image's first control is the blank line between the entries.
  std::vector<SETUP_CONTROL_RECORD*>& entries = gSetupPageList.front()->Controls;
  entries.insert(entries.end(), gEntryPageCount == kEntryBehindDoubleSpacer ? 2 : 1, gSetupControlArea.front().get());
  SETUP_CONTROL_RECORD entry;
  entry.Handle = destination.Handle;
  entry.Kind = CONTROL_KIND_REF;
  entry.Flags = kControlValid;
  entry.Prompt = destination.Title;
  entry.DestinationPage = destination.Index;
  entries.push_back(ControlAreaAppend(std::move(entry)));
  ++gEntryPageCount;
}

void TablesFree() {
  gSetupPageList.clear();
  gSetupControlArea.clear();
  gFormsPackages.clear();
  gEntryPageCount = 0;
}

void SetupShowUnrecoverableError(UINT16 text) {
  EFI_EVENT timeout = nullptr;
  const std::u16string message = GetPostBoxString(text);
  if (!EFI_ERROR(gPostUi.ShowInfoBox(GetPostBoxString(kStrUnrecoverableError).c_str(), message.c_str(), kNoticeSeconds,
                                     &timeout))) {
    return;
  }
  if (auto* console = gSystemTable->ConOut) Ignore(console->OutputString(console, message.c_str()));
}
