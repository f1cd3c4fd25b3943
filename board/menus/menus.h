// The board's setup menus. They are described here and turned into forms when the firmware is built.
#pragma once

#include "board/menus/variables.h"
#include "board/setup/form_ids.h"
#include "board/setup/stored_settings.h"

namespace board::menus {

using namespace tools;

FormSet DescribeFormSet();

Item MainTab();
Item TuningTab();
Item AdvancedTab();
Item MonitorTab();
Item BootTab();
Item ToolsTab();
Item ExitTab();

inline constexpr UINT64 kDisabled = 0;
inline constexpr UINT64 kEnabled = 1;

Item Switch(Phrase prompt, Field storage, UINT64 standard);
Item Separator();
// The first two bytes of a variable, which is what special conditions compare.
Field FirstWord(const VarStore& store);
// The setup driver repeats the item once for each thing that the variable counts.
Item ForEach(const VarStore& counter, Item item);
// Does something in place of opening a form.
Item Command(FormId ownForm, const VarStore& meaning, UINT16 key, Phrase prompt, Phrase help);

}  // namespace board::menus
