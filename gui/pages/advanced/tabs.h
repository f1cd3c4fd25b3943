#pragma once

#include "gui/pages/model/page_template.h"

item::Item TabBar();
void AdvancedPageBuildTabs();

// The page was opened: its tab leads back to it from now on.
void TabRememberPage(SETUP_PAGE_RECORD& page);
// A tab that takes the focus during the step opens no form.
void TabsOpenNoFormWhile(const std::function<void()>& step);
