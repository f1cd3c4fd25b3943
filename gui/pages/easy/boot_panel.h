// The boot order as a list to drag about. What the user arranges is the pending edit of boot_order_edit.h.
#pragma once

#include "gui/pages/model/page_template.h"

struct BOOT_OPTION_RECORD;

// 48 x 48: a grip, and the option's kind of medium.
struct BootIcon {
  UINT16 Plain;
  UINT16 Lit;
};
BootIcon BootOptionIcon(const BOOT_OPTION_RECORD& option);

// The easy page's list, with "Switch all", and the button below it.
item::Item BootPanel();
item::Item BootMenuButton();
void SyBootListBuild();
