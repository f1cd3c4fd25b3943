#include "gui/pages/advanced/change_review.h"

#include "base/byte_writer.h"
#include "base/variables.h"
#include "engine/core/hii_strings.h"
#include "gui/pages/advanced/change_list.h"
#include "gui/pages/board/favourites.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/model/page_show.h"
#include "gui/pages/model/page_tree.h"
#include "gui/pages/popups/message_box.h"
#include "gui/pages/popups/popup_skin.h"
#include "resources/strings.h"

namespace {

using namespace item;
using namespace skin;

// Lines that end in a NUL each: a time stamp, then the changes.
constexpr CHAR16 kLogName[] = u"BiosEventLog";

constexpr auto kColumn = Style(At(256, 245), Size(512, 345), Gaps(0, 6));
constexpr auto kTitle = Style(kPopupTitle, Width(512));
constexpr auto kText = Style(kBodyText, Ink(theme::kTextSoft), Width(512));
constexpr auto kLines = Style(kPopupList, Size(512, 255));
constexpr auto kOk = Style(kPopupButton, At(498, 594));
constexpr auto kCancel = Style(kPopupButton, At(638, 594));

PAGE_ITEM_NODE* gChangeReviewRoot;

// The settings are safe by now, so a log that doesn't fit is no reason to stay.
void WriteLog(const std::u16string& timeStamp, const Texts& lines) {
  ByteWriter log;
  log.WideText(timeStamp);
  for (const std::u16string& line : lines) log.WideText(line);
  Ignore(WriteVariable(kLogName, kPageVariablesGuid, kStoredRuntime, log.View()));
}

Texts ReadLog() {
  const PoolBuffer stored = ReadVariableToPool(kLogName, kPageVariablesGuid);
  Texts lines;
  for (ByteReader log(stored); log.Remaining() >= sizeof(CHAR16);) {
    if (std::u16string line = log.WideText(); !line.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

void ChangeReviewSave(const std::u16string& timeStamp, const Texts& lines) {
  if (!SetupSaveEverything()) return;
  if (!lines.empty()) WriteLog(timeStamp, lines);
  SetupLeaveAndReset();
}

void ShowLines(UINT16 title, UINT16 text, Texts lines, Item ok) {
  if (lines.empty()) lines = {GetHiiString(kStrNoChanges)};
  const Item column = Row(kColumn, {
                                       Label(kTitle, title),
                                       Label(kText, text),
                                       Separator(kPopupRule),
                                       List(kLines, [lines] { return lines; }),
                                   });
  PageTreeBuild(gChangeReviewRoot,
                BandPopup(410, {column, std::move(ok), Button(kCancel, kStrCancel, PageShowCurrent)}));
  PageShow(gChangeReviewRoot, PageNodeFindByKey(gChangeReviewRoot, kOk));
}

}  // namespace

void ChangeReviewShow() {
  const Texts lines = ChangeListBuild();
  const auto save = [timeStamp = ChangeTimeStamp(), lines] { ChangeReviewSave(timeStamp, lines); };
  ShowLines(kStrSaveAndReset, kStrAskSaveAndReset, lines, Button(kOk, kStrOk, save));
}

void LastModifiedOnActivate() { ShowLines(kStrLastModified, kStrLastModifiedHelp, ReadLog(), Item().When(false)); }
