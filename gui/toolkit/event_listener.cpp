#include "gui/toolkit/event_listener.h"

#include <algorithm>

#include "gui/toolkit/view.h"

namespace {

// Listeners that keep posting each other go on in the next pass, so that the keys are still read.
constexpr int kMaxFlushRounds = 64;

}  // namespace

CEventListener::~CEventListener() {
  while (!mViews.empty()) mViews.back()->RemoveListener(*this);
}

void CView::AddListener(CEventListener& listener, UINT32 mask) {
  const auto known = std::ranges::find(mSubscriptions, &listener, &Subscription::Listener);
  if (known != mSubscriptions.end()) {
    known->Mask |= mask;
    return;
  }
  mSubscriptions.push_back({GetListenerQueue().NewSubscription(), &listener, mask});
  listener.mViews.push_back(this);
}

void CView::RemoveListener(CEventListener& listener) {
  const auto known = std::ranges::find(mSubscriptions, &listener, &Subscription::Listener);
  if (known == mSubscriptions.end()) return;
  GetListenerQueue().Cancel(known->Number);
  mSubscriptions.erase(known);
  std::erase(listener.mViews, this);
}

void CView::NotifyListeners(VIEW_NOTIFY_CODE code) {
  for (const Subscription& subscription : mSubscriptions) {
    if (subscription.Mask & code) GetListenerQueue().Post({subscription.Number, subscription.Listener, this});
  }
}

std::vector<CListenerQueue::Notice>::iterator CListenerQueue::FirstFrom(UINT64 subscription) {
  return std::ranges::lower_bound(mNotices, subscription, {}, &Notice::Subscription);
}

void CListenerQueue::Post(const Notice& notice) {
  const auto place = FirstFrom(notice.Subscription);
  if (place == mNotices.end() || place->Subscription != notice.Subscription) mNotices.insert(place, notice);
}

void CListenerQueue::Cancel(UINT64 subscription) {
  const auto place = FirstFrom(subscription);
  if (place != mNotices.end() && place->Subscription == subscription) mNotices.erase(place);
}

void CListenerQueue::Flush() {
  for (int round = 0; round < kMaxFlushRounds && IsPending(); ++round) {
    const LayoutHold hold;
    for (auto end = mNotices.end(); end != mNotices.begin();) {
      const Notice notice = end[-1];
      mNotices.erase(end - 1);
      {
        const HeldBranch held(notice.View);
        notice.Listener->mHandler(*notice.View);
      }
      end = FirstFrom(notice.Subscription);
    }
  }
}

CListenerQueue& GetListenerQueue() {
  static CListenerQueue queue;
  return queue;
}

void ListenerQueueFlush() { GetListenerQueue().Flush(); }
