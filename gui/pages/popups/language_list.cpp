#include "gui/pages/popups/language_list.h"

#include <algorithm>

#include "base/text.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/variable_cache.h"
#include "gui/pages/model/main_pages.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/popups/popup_skin.h"

namespace {

using namespace item;
using namespace skin;

// It covers the page, so that a press beside the list only closes it.
constexpr auto kFrame = Style(kFullScreen);
constexpr auto kList = Style(kPopupList, Size(250, 300), ATTR_LIST_AUTO_SIZE(true), ATTR_CANCEL_ON_PRESS(true));

PAGE_ITEM_NODE* gLanguageListRoot;

Texts LanguageNames() {
  Texts names;
  LanguageReadNames();
  for (const LANGUAGE_RECORD& language : gLanguageList) names.push_back(language.Name);
  return names;
}

UINTN CurrentLanguage() {
  const std::string code = AsciiTextIn(VarCacheView(SETUP_VAR_LANGUAGE));
  const auto found = std::ranges::find(gLanguageList, code, &LANGUAGE_RECORD::Code);
  return found == gLanguageList.end() ? 0 : found - gLanguageList.begin();
}

void ChooseLanguage(UINTN index) {
  const EFI_STATUS status = VarCacheWriteWord(SETUP_VAR_LANGUAGE, index);
  PageAdoptLanguage();
  PageShowCurrent();
  if (EFI_ERROR(status)) MsgBoxShow(MSG_SAVE_FAILED);
}

}  // namespace

void LanguageListShow(PAGE_ITEM_NODE& button) {
  gFocusDescriptor = &button;
  PageShow(
      &PageTreeBuild(gLanguageListRoot, Popup(kFrame, {List(kList, LanguageNames, ChooseLanguage, CurrentLanguage)})));
  const gfx::IntRect anchor = button.View->GetScreenRect();
  PageNodeFindByKey(gLanguageListRoot, kList)->View->SetPosition(anchor.Left, anchor.Bottom + 3);
}
