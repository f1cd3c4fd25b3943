// Filling a frame with controls.
#include "engine/core/forms/list_controls.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/option_lists.h"
#include "engine/core/variables/variable_cache.h"
#include "engine/text/application/control_classes.h"
#include "engine/text/application/frame.h"

namespace {

// For a control that stands for no statement of any form.
SETUP_CONTROL_RECORD OwnRecord(CONTROL_KIND kind, UINT16 page, UINT16 prompt = 0) {
  static constexpr UINT8 kBlankSubtitle[7] = {static_cast<UINT8>(IfrOp::Subtitle), sizeof(kBlankSubtitle)};
  return {.Handle = gSetupHiiHandle,
          .Kind = kind,
          .Flags = kControlValid,
          .Page = page,
          .Prompt = prompt,
          .Opcode = IfrOpcode(kBlankSubtitle)};
}

}  // namespace

EFI_STATUS TUI_FRAME::AddControl(const SETUP_CONTROL_RECORD& record) {
  std::unique_ptr<TUI_CONTROL> control = TuiControlCreate(record);
  if (!control) return EFI_UNSUPPORTED;
  control->FrameType = Layout.Type;
  control->SetPosition(Layout.Left + gTuiFrameIndent, Layout.Top);
  const TuiFrameSpan span{Layout.Left, Layout.Width};
  control->SetDimensions(Layout.Type == FRAME_TYPE_PAGE_TABS ? Layout.Width : span.ControlWidth(), 1);
  mControls.push_back(std::move(control));
  if (!mFocus) FocusControl(mControls.size() - 1);
  return EFI_SUCCESS;
}

void TUI_FRAME::FillFromPage(const SETUP_PAGE_RECORD& page) {
  if (!page.Handle) return;
  for (const SETUP_CONTROL_RECORD* control : page.Controls) {
    const SETUP_SPECIAL_CONTROL_RECORD* special = nullptr;
    if (control->Opcode && ControlGetSpecialKey(*control, &special) == kListTemplateKey && special) {
      AddListInstances(*control, *special);
    } else {
      Ignore(AddControl(*control));
    }
  }
}

void TUI_FRAME::AddListInstances(const SETUP_CONTROL_RECORD& listTemplate,
                                 const SETUP_SPECIAL_CONTROL_RECORD& special) {
  // Expanding clears the flag, and here it happens between the user's edits.
  const bool changed = gVarCacheChanged;
  for (const ListInstance& instance : PageExpandListControl(listTemplate, special)) {
    SETUP_CONTROL_RECORD& record = *instance.Control;
    if (instance.Prompt) record.Prompt = ListStringFor(record.Handle, *instance.Prompt);
    if (instance.Help) record.Help = ListStringFor(record.Handle, *instance.Help);
    Ignore(AddControl(record));
  }
  gVarCacheChanged = changed;
}

void TUI_FRAME::AddLabel(UINT16 stringId) { Ignore(AddControl(OwnRecord(CONTROL_KIND_LABEL, mPage, stringId))); }

void TUI_FRAME::AddPageTabs() { Ignore(AddControl(OwnRecord(CONTROL_KIND_PAGE_TABS, mPage))); }

void TUI_FRAME::AddTextArea(TEXT_ALIGN alignment, EFI_HII_HANDLE handle, UINT16 stringId) {
  auto area = std::make_unique<TUI_TEXT_AREA>();
  area->FrameType = Layout.Type;
  area->ClipsToHeight = true;
  area->SetPosition(Layout.Left, Layout.Top);
  area->SetDimensions(Layout.Width - (Layout.Type == FRAME_TYPE_HELP ? 1 : 0), Layout.Height);
  area->SetAttributes(Layout.Foreground, Layout.Background);
  area->SetText(handle, stringId);
  Ignore(area->SetScrollMode(alignment));
  mTextArea = area.get();
  mControls.push_back(std::move(area));
}
