#include <algorithm>

#include "engine/core/forms/questions.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/form_navigation.h"

namespace {

struct DefaultFavourite {
  UINT16 Prompt;  // a string id of the board's form set
  UINT16 FormId;

  bool operator==(const DefaultFavourite&) const = default;
};

constexpr DefaultFavourite gDefaultFavouriteTable[] = {
    {1946, kTuningFormId},  {1991, kTuningFormId},          {1810, kTuningFormId},
    {1814, kTuningFormId},  {1813, kTuningFormId},          {1817, kTuningFormId},
    {1820, kTuningFormId},  {1909, kTuningFormId},          {195, kStorageFormId},
    {502, kAdvancedFormId}, {2840, kAdvancedFormId},        {39, kBootFormId},
    {2286, kBootFormId},    {37, kBootConfigurationFormId}, {1745, kBootConfigurationFormId},
    {1191, kBootFormId},
};

}  // namespace

std::vector<FAV_ENTRY> FavDefaultsBuild() {
  std::vector<FAV_ENTRY> entries;
  ForEachControl([&entries](const SETUP_CONTROL_RECORD& control) {
    const SETUP_PAGE_RECORD& page = *PageGetRecord(control.Page);
    if (std::ranges::count(gDefaultFavouriteTable, DefaultFavourite{control.Prompt, page.FormId}) == 0) return;
    if (!PageCanBeShown(page) || ControlGetSpecialKey(control) == kListTemplateKey) return;
    entries.push_back({control.KeyA, control.KeyB, page.FormId});
  });
  return entries;
}
