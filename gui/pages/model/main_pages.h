// The pages that live for a whole graphical run. Each root is null until its page has been built.
#pragma once

#include "gui/pages/model/page_item.h"

extern PAGE_ITEM_NODE* gSkinNode;  // a black screen, for pop-ups that have no page under them
extern PAGE_ITEM_NODE* gAdvancedPageRoot;
extern PAGE_ITEM_NODE* gSyPageRoot;
extern PAGE_ITEM_NODE* gFanPageRoot;
extern PAGE_ITEM_NODE* gFavPopupRoot;
extern PAGE_ITEM_NODE* gStartPageRoot;
extern PAGE_ITEM_NODE* gBootPriorityPopupRoot;
extern PAGE_ITEM_NODE* gBootMenuPopupRoot;

// The advanced page keeps these two: the ITEM_CLASS_FORM_PAGE that it shows, and the tab that was activated last.
extern PAGE_ITEM_NODE* gCurrentForm;
extern PAGE_ITEM_NODE* gAdvancedTabFocus;

// Whether the advanced or the easy page is the shown one.
bool SetupPageIsShown();

// Mark everything on the setup's own pages, or on all of the above, for the next time that it is shown.
void PageRefreshMainRoots();
void PageRefreshMainPages();
// Shows the current page; the advanced page with the focus on its tab, which opens the form anew.
void PageShowCurrentTab();

// Reads texts in the cached PlatformLang from now on. When that is a change, every page follows.
void PageAdoptLanguage();
