#include <algorithm>

#include "engine/core/forms/questions.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/model/form_navigation.h"

namespace {

struct DefaultFavourite {
  UINT16 Prompt;  // a string id of the board's form set
  UINT16 FormId;

  bool operator==(const DefaultFavourite&) const = default;
};

constexpr DefaultFavourite gDefaultFavouriteTable[] = {
    {1946, 10009}, {1991, 10009}, {1810, 10009}, {1814, 10009}, {1813, 10009}, {1817, 10009},
    {1820, 10009}, {1909, 10009}, {195, 10038},  {502, 10010},  {2840, 10010}, {39, 10015},
    {2286, 10015}, {37, 10082},   {1745, 10082}, {1191, 10015},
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
