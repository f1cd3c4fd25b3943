#include "engine/core/forms/ref_targets.h"

#include "base/byte_reader.h"
#include "engine/core/forms/driver_call.h"
#include "engine/core/hii_strings.h"

namespace {

// A REF that ends with its question header finds its target in its value.
std::optional<EFI_HII_REF> ReadTarget(const SETUP_CONTROL_RECORD& ref) {
  if (!ref.Opcode.Operands(sizeof(EFI_IFR_QUESTION)).empty()) {
    const auto operands = ref.Opcode.As<EFI_IFR_REF>();
    return EFI_HII_REF{operands.QuestionId, operands.FormId, operands.FormSetGuid, operands.DevicePath};
  }
  if (ref.StandardDefault.size() != sizeof(EFI_HII_REF)) return std::nullopt;
  return ReadAt<EFI_HII_REF>(ref.StandardDefault, 0);
}

SETUP_PAGE_RECORD* FindByDevicePath(const SETUP_CONTROL_RECORD& ref, const EFI_HII_REF& target) {
  const auto pages = PagesFindByDevicePath(GetHiiString(ref.Handle, target.DevicePath));
  const auto named = std::ranges::find(pages, UINT16{target.FormId}, &SETUP_PAGE_RECORD::FormId);
  if (named != pages.end()) return *named;
  return pages.empty() ? PageGetRecord(ref.Page) : pages.front();
}

}  // namespace

void ControlResolveRefTarget(SETUP_CONTROL_RECORD& ref) {
  const auto target = ReadTarget(ref);
  if (!target) return;
  const bool isFromValue = ref.Opcode.Operands(sizeof(EFI_IFR_QUESTION)).empty();
  const EFI_GUID formSet = target->FormSetGuid;

  SETUP_PAGE_RECORD* page = nullptr;
  if (target->DevicePath != 0) {
    page = FindByDevicePath(ref, *target);
  } else if (formSet != EFI_GUID{} && (isFromValue || formSet != PageGetRecord(ref.Page)->FormSetGuid())) {
    page = PageFindByFormSet(formSet, target->FormId);
    if (page && !isFromValue) page->Parent = ref.Page;
  }
  if (page) ref.DestinationPage = page->Index;
  if (!isFromValue || PageFindControlByQuestionId(ref.DestinationPage, target->QuestionId)) {
    ref.TargetQuestion = target->QuestionId;
  }
}

std::vector<SETUP_PAGE_RECORD*> PagesFindByDevicePath(std::u16string_view pathText) {
  std::vector<SETUP_PAGE_RECORD*> pages;
  EFI_HII_HANDLE lastHandle = nullptr;
  bool matches = false;
  for (const auto& page : gSetupPageList) {
    if (!page->Handle || pathText.empty()) continue;
    if (std::exchange(lastHandle, page->Handle) != page->Handle) {
      matches = HiiHandleGetDevicePathText(page->Handle) == pathText;
    }
    if (matches) pages.push_back(page.get());
  }
  return pages;
}
