#include "engine/core/forms/prebuilt_pages.h"

#include "engine/core/forms/control_reader.h"
#include "engine/core/forms/form_set_parser.h"
#include "engine/core/forms/hidden_forms.h"
#include "engine/core/forms/refresh_events.h"
#include "engine/core/forms/setup_data.h"
#include "engine/core/forms/tables.h"
#include "engine/core/forms/varstores.h"

namespace {

// The image's page 0 names its entries by their places in a package of one REF for each top-level page.
constexpr UINT64 kFirstEntryOffset = 4 + 23;
constexpr UINT64 kEntryLength = 15;

using Installed = std::span<SETUP_HANDLE_RECORD>;
using PageList = decltype(gSetupPageList);

SETUP_HANDLE_RECORD* HandleRecordFindForForm(Installed installed, const SETUP_PAGE_RECORD& page) {
  if (page.FormSet >= gSetupFormSetList.size()) return nullptr;
  const auto found = std::ranges::find_if(installed, [&](const SETUP_HANDLE_RECORD& record) {
    return record.Package->Row() == gSetupFormSetList[page.FormSet] && record.Package->HasForm(page.FormId);
  });
  return found == installed.end() ? nullptr : &*found;
}

void BindEntry(std::span<PREBUILT_CONTROL> entries, UINT64 offset, const SETUP_HANDLE_RECORD& owner) {
  const auto formSet = owner.Package->FormSet().As<EFI_IFR_FORM_SET>();
  for (auto& [entry, variable, opcodeOffset, conditionOffset] : entries) {
    entry.Flags &= ~kControlValid;
    if (opcodeOffset == offset || entry.Kind == CONTROL_KIND_NONE) entry.Handle = owner.Handle;
    if (opcodeOffset == offset) {
      entry.Prompt = formSet.Title;
      entry.Help = formSet.Help;
    }
  }
}

void AdoptEntryPage(Installed installed, const PageList& imagePages) {
  std::vector<PREBUILT_CONTROL> entries = SetupDataControls(0);
  UINT64 offset = kFirstEntryOffset;
  for (const auto& page : imagePages) {
    if (page == imagePages.front() || page->Parent != 0) continue;
    ++gEntryPageCount;
    if (const SETUP_HANDLE_RECORD* owner = HandleRecordFindForForm(installed, *page)) {
      BindEntry(entries, offset, *owner);
      offset += kEntryLength;
    }
  }
  SETUP_PAGE_RECORD& page = PageAppend(imagePages.empty() ? SETUP_PAGE_RECORD{} : *imagePages.front());
  for (PREBUILT_CONTROL& entry : entries) page.Controls.push_back(ControlAreaAppend(std::move(entry.Record)));
  if (entries.empty()) ControlAreaAppend(SetupDataFirstControl().Record);
}

void BindStorage(SETUP_CONTROL_RECORD& control, UINT32 index) {
  control.Width = QuestionGetWidth(control.Opcode);
  if (control.Width == 0) return;
  if (control.Opcode.As<EFI_IFR_QUESTION>().VarStoreId == 0 || index >= SetupDataVariableCount()) {
    QuestionBindToScratch(control);
  } else {
    SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
    control.Variable = index;
    if (!variable.Handle) variable.Handle = control.Handle;
    control.Offset = (variable.Flags & kVariableNameValue) ? 0 : IfrGetStorageOffset(control.Opcode);
  }
}

// The image names the outermost condition of a check, which may be one around the check.
const IFR_CONDITION* FindCheck(const FormsPackage& package, IfrOpcode outermost, CONTROL_KIND kind) {
  const IfrOp code = kind == CONTROL_KIND_INCONSISTENT_IF ? IfrOp::InconsistentIf : IfrOp::NoSubmitIf;
  return package.ConditionAt(outermost.Code() == code ? outermost : outermost.FindInScope(code));
}

void BindControl(PREBUILT_CONTROL& prebuilt, const SETUP_HANDLE_RECORD& owner) {
  SETUP_CONTROL_RECORD& control = prebuilt.Record;
  const FormsPackage& package = *owner.Package;
  control.Handle = owner.Handle;
  control.Opcode = package.OpcodeAt(prebuilt.OpcodeOffset);
  if (control.IsCheck()) {
    control.Condition = FindCheck(package, package.OpcodeAt(prebuilt.ConditionOffset), control.Kind);
  } else if (prebuilt.ConditionOffset != 0) {
    control.Condition = package.ConditionAt(control.Opcode);
  }
  if (control.Opcode.Code() == IfrOp::Checkbox) control.Kind = ControlKindForOpcode(control.Opcode);
  BindStorage(control, prebuilt.Variable);
}

bool IsHiddenForm(const SETUP_PAGE_RECORD& page) {
  return std::ranges::any_of(gHiddenFormTable, [&](const FormName& form) {
    return form.FormId == page.FormId && form.FormSet == page.FormSetGuid();
  });
}

SETUP_PAGE_RECORD& AdoptPage(const SETUP_PAGE_RECORD& imagePage, UINT32 imageIndex, const SETUP_HANDLE_RECORD* owner) {
  SETUP_PAGE_RECORD& page = PageAppend(imagePage);
  page.Handle = owner ? owner->Handle : nullptr;
  for (PREBUILT_CONTROL& prebuilt : SetupDataControls(imageIndex)) {
    prebuilt.Record.Page = page.Index;
    if (owner) BindControl(prebuilt, *owner);
    page.Controls.push_back(ControlAreaAppend(std::move(prebuilt.Record)));
    RefreshEventRegister(*page.Controls.back());
  }
  if (IsHiddenForm(page)) EntryPageAppend(page);
  return page;
}

// A form set that was parsed anew may have more or fewer pages than the image gave it.
void RemapLinks(SETUP_PAGE_RECORD& page, size_t controlCount, std::span<const UINT16> newIndices) {
  const auto remapped = [&](UINT16 index) { return index < newIndices.size() ? newIndices[index] : kNoPage; };
  page.Parent = remapped(page.Parent) == kNoPage ? 0 : remapped(page.Parent);
  for (SETUP_CONTROL_RECORD* control : std::span(page.Controls).first(controlCount)) {
    control->DestinationPage = remapped(control->DestinationPage);
  }
}

}  // namespace

void PrebuiltPagesAdopt(Installed installed) {
  const PageList imagePages = std::exchange(gSetupPageList, {});
  AdoptEntryPage(installed, imagePages);
  const size_t imageEntryCount = gSetupPageList.front()->Controls.size();

  std::vector<UINT16> newIndices{0};
  std::vector<SETUP_PAGE_RECORD*> adopted;
  for (UINT32 index = 1; index < imagePages.size(); ++index) {
    const SETUP_PAGE_RECORD& imagePage = *imagePages[index];
    SETUP_HANDLE_RECORD* owner = HandleRecordFindForForm(installed, imagePage);
    if (owner && !SetupDataMatchesPackage(owner->Package->Row(), owner->Package->Contents().size())) {
      if (!owner->Parsed) Ignore(FormSetParse(owner->Handle, *owner->Package));
      const SETUP_PAGE_RECORD* parsed = PageFindByHandle(owner->Handle, imagePage.FormId);
      newIndices.push_back(parsed ? parsed->Index : kNoPage);
    } else {
      adopted.push_back(&AdoptPage(imagePage, index, owner));
      newIndices.push_back(adopted.back()->Index);
    }
    if (owner) owner->Parsed = true;
  }

  RemapLinks(*gSetupPageList.front(), imageEntryCount, newIndices);
  for (SETUP_PAGE_RECORD* page : adopted) RemapLinks(*page, page->Controls.size(), newIndices);
}
