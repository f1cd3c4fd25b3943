#pragma once

#include "gui/pages/model/page_item.h"

// Of "MyFav", "CheckFavDelAll" and "BiosEventLog".
inline constexpr EFI_GUID kPageVariablesGuid = Guid("4034591C-48EA-4CDC-864F-E7CB61CFD0F2");

struct FAV_ENTRY {
  UINT16 KeyA;
  UINT16 KeyB;
  UINT16 FormId;

  bool operator==(const FAV_ENTRY&) const = default;
};
static_assert(sizeof(FAV_ENTRY) == 6);

// The built-in favourites that the forms have a question for.
std::vector<FAV_ENTRY> FavDefaultsBuild();

// Builds gFavPopupRoot. The first call also reads the list; without a stored one it takes the built-in favourites,
// unless the user has emptied the list on purpose.
void FavLoad();
// Stores the list.
void FavSave();

// The favourites form is about to be shown: brings the rows of its body up to date with the list.
void FavTabBuildRows(PAGE_ITEM_NODE& body);

void FavHotKeyF3();
