#include "update/download_progress.h"

#include <algorithm>

#include "base/event.h"
#include "base/protocols.h"
#include "engine/core/hii_strings.h"
#include "platform/uefi/post_ui.h"
#include "resources/strings.h"
#include "update/net/net_protocols.h"

namespace {

Event gRedrawTimer;
void* gProgressBox;

void ShowDownloadProgress(ProgressBoxOperation operation, UINTN percent = 0) {
  const auto* post = LocateProtocol<POST_UI_PROTOCOL>();
  if (!post) return;
  Ignore(post->ShowProgressBox(operation, GetHiiString(kStrNetProgressTitle).c_str(),
                               GetHiiString(kStrNetProgressText).c_str(), nullptr, percent, &gProgressBox, nullptr));
}

void RedrawWhenDue() {
  UINT64 length = 0;
  UINT64 received = 0;
  Ignore(gNetDownloadProtocol.GetDownloadProgress(&gNetDownloadProtocol, &length, &received));
  if (length != 0 && gRedrawTimer.Fired()) {
    ShowDownloadProgress(ProgressBoxOperation::Update, std::min(received, length) * 100 / length);
  }
}

}  // namespace

DownloadProgress::DownloadProgress() {
  ShowDownloadProgress(ProgressBoxOperation::Open);
  if (!EFI_ERROR(gRedrawTimer.StartTimer(TimerPeriodic, Milliseconds(100)))) gWhileReceiving = RedrawWhenDue;
}

DownloadProgress::~DownloadProgress() {
  gWhileReceiving = nullptr;
  gRedrawTimer.Close();
  ShowDownloadProgress(ProgressBoxOperation::Close);
}
