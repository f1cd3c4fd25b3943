// The user's own list of questions. It lives as long as the driver, and is stored with the reviewed changes.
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

// The first call reads the list; without a stored one it takes the built-in favourites, unless the user has emptied
// the list on purpose.
void FavLoad();
// A stored list that could not be read is left as it is.
EFI_STATUS FavSave();

// An entry whose question does not exist stays in the list, but is left out here.
std::vector<SETUP_CONTROL_RECORD*> FavQuestions();

// False when the question is in the list already, or the list is full.
bool FavAdd(const SETUP_CONTROL_RECORD& question);
void FavRemove(const SETUP_CONTROL_RECORD& question);
void FavDeleteAll();
void FavRecoverDefault();

// The favourites form is about to be shown: brings the rows of its body up to date with the list.
void FavTabBuildRows(PAGE_ITEM_NODE& body);

// Opens the pop-up in which the list is edited.
void FavHotKeyF3();
