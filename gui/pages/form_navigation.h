// The board's forms, and the ways between them.
#pragma once

#include <string>

#include "engine/core/forms/board_forms.h"
#include "engine/core/forms/records.h"

// A form opened from the favourites form leads back there, not to its own parent. The advanced page counts the levels;
// the flag tells it that the form being opened is one level up.
extern bool gFavFormMode;
extern UINT8 gSubPageDepth;
extern bool gSubPageBackPending;

// Among the board's own forms.
SETUP_PAGE_RECORD* SetupPageFindByFormId(UINT16 formId);

bool PageCanBeShown(const SETUP_PAGE_RECORD& page);
bool PageIsTopLevel(const SETUP_PAGE_RECORD& page);
bool PageHasTab(const SETUP_PAGE_RECORD& page);
// From its top-level page down to the page itself.
std::vector<SETUP_PAGE_RECORD*> PagePath(SETUP_PAGE_RECORD& page);

std::u16string PageTitleText(const SETUP_PAGE_RECORD& page);
// The titles that the back row shows.
std::u16string PagePathText(SETUP_PAGE_RECORD& page);

// Opens a page under its own tab.
void PageSelectForm(SETUP_PAGE_RECORD& page);
// Opens the form one level up from the current one. False on a top-level form.
bool PageOpenParentForm();
// Esc on the advanced page: one level up, or the question whether to leave.
void PageGoBack();
