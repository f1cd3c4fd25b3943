#include "gui/pages/board/favourites.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/variables.h"
#include "engine/core/forms/questions.h"
#include "gui/pages/form_navigation.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/question_rows.h"

namespace {

constexpr CHAR16 kListName[] = u"MyFav";
constexpr CHAR16 kEmptiedName[] = u"CheckFavDelAll";
constexpr size_t kMostAdditions = 100;

std::vector<FAV_ENTRY> gFavList;
size_t gFavCapacity = kMostAdditions;
bool gFavLoaded;

FAV_ENTRY EntryOf(const SETUP_CONTROL_RECORD& question) {
  return {question.KeyA, question.KeyB, PageGetRecord(question.Page)->FormId};
}

SETUP_CONTROL_RECORD* QuestionOf(const FAV_ENTRY& entry) {
  const SETUP_PAGE_RECORD* page = SetupPageFindByFormId(entry.FormId);
  if (!page) return nullptr;
  for (SETUP_CONTROL_RECORD* control : page->Controls) {
    if (control->IsCheck() || EntryOf(*control) != entry) continue;
    return ControlGetSpecialKey(*control) != kListTemplateKey ? control : nullptr;
  }
  return nullptr;
}

bool Append(const FAV_ENTRY& entry) {
  if (gFavList.size() >= gFavCapacity || std::ranges::count(gFavList, entry) != 0) return false;
  gFavList.push_back(entry);
  return true;
}

void AppendDefaults() { std::ranges::for_each(FavDefaultsBuild(), Append); }

// Should this be lost, an emptied list gets the defaults back, and no more than that.
void NoteEmptied(bool emptied) {
  Ignore(WriteVariable(kEmptiedName, kPageVariablesGuid, kStoredBoot, BytesOf(emptied)));
}

}  // namespace

void FavLoad() {
  if (gFavLoaded) return;
  PoolBuffer stored;
  const EFI_STATUS status = ReadVariable(kListName, kPageVariablesGuid, stored);
  gFavLoaded = !EFI_ERROR(status) || status == EFI_NOT_FOUND;

  gFavList.clear();
  for (ByteReader entries(stored); entries.Remaining() >= sizeof(FAV_ENTRY);) {
    gFavList.push_back(entries.Read<FAV_ENTRY>());
  }
  gFavCapacity = gFavList.size() + kMostAdditions;
  if (status == EFI_NOT_FOUND && ReadVariableAs<UINT8>(kEmptiedName, kPageVariablesGuid).value_or(0) == 0) {
    AppendDefaults();
  }
}

EFI_STATUS FavSave() {
  if (!gFavLoaded) return gFavList.empty() ? EFI_SUCCESS : EFI_NOT_READY;
  if (gFavList.empty()) return DeleteVariable(kListName, kPageVariablesGuid);
  return WriteVariable(kListName, kPageVariablesGuid, kStoredRuntime, ElementBytes(gFavList));
}

std::vector<SETUP_CONTROL_RECORD*> FavQuestions() {
  std::vector<SETUP_CONTROL_RECORD*> questions;
  for (const FAV_ENTRY& entry : gFavList) {
    if (SETUP_CONTROL_RECORD* question = QuestionOf(entry)) questions.push_back(question);
  }
  return questions;
}

bool FavAdd(const SETUP_CONTROL_RECORD& question) {
  if (!Append(EntryOf(question))) return false;
  NoteEmptied(false);
  return true;
}

void FavRemove(const SETUP_CONTROL_RECORD& question) {
  if (const auto entry = std::ranges::find(gFavList, EntryOf(question)); entry != gFavList.end()) gFavList.erase(entry);
}

void FavDeleteAll() {
  std::erase_if(gFavList, QuestionOf);
  NoteEmptied(true);
}

void FavRecoverDefault() {
  std::erase_if(gFavList, QuestionOf);
  AppendDefaults();
  NoteEmptied(false);
}

void FavTabBuildRows(PAGE_ITEM_NODE& body) {
  const std::vector<SETUP_CONTROL_RECORD*> questions = FavQuestions();
  if (std::ranges::equal(body.Children, questions, {}, &PAGE_ITEM_NODE::Control)) return;
  PageNodeRemoveChildren(body);
  for (SETUP_CONTROL_RECORD* question : questions) PageNodeBuildQuestion(body, *question);
  body.Mark(PAGE_UPDATE_RECREATE);
}
