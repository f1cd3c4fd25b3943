#pragma once

#include <functional>
#include <vector>

#include "platform/uefi/types.h"

class CView;

// A listener hears a code that shares a bit with its mask. RAISED and LAYOUT have no bit of their own: a listener for
// either also hears RENDER and the other one, and they also reach the listeners for X and for Y respectively.
enum VIEW_NOTIFY_CODE : UINT32 {
  VIEW_NOTIFY_X = 1,
  VIEW_NOTIFY_Y = 2,
  VIEW_NOTIFY_WIDTH = 4,
  VIEW_NOTIFY_HEIGHT = 8,
  VIEW_NOTIFY_RENDER = 16,
  VIEW_NOTIFY_RAISED = 17,
  VIEW_NOTIFY_LAYOUT = 18,
};

// Hears changes of any number of views (CView::AddListener), later, at the end of the loop's pass. Keep it as a member
// of whatever its function uses: it stops listening when it ends.
//
// Setters notify even when nothing changed, so compare before you set a view that you listen to.
class CEventListener {
 public:
  using Handler = std::function<void(CView& changed)>;

  explicit CEventListener(Handler handler) : mHandler(std::move(handler)) {}
  CEventListener(const CEventListener&) = delete;
  CEventListener& operator=(const CEventListener&) = delete;
  ~CEventListener();

 private:
  friend class CView;
  friend class CListenerQueue;

  Handler mHandler;
  std::vector<CView*> mViews;
};

// The notifications that wait for the end of the pass.
class CListenerQueue {
 public:
  struct Notice {
    UINT64 Subscription;  // numbered in the order of AddListener; the newest is served first
    CEventListener* Listener;
    CView* View;
  };

  UINT64 NewSubscription() { return ++mLastSubscription; }
  void Post(const Notice& notice);
  void Cancel(UINT64 subscription);
  void Flush();
  bool IsPending() const { return !mNotices.empty(); }

 private:
  std::vector<Notice>::iterator FirstFrom(UINT64 subscription);

  std::vector<Notice> mNotices;  // by subscription
  UINT64 mLastSubscription = 0;
};

CListenerQueue& GetListenerQueue();
// Runs the posted listeners, and those that they post.
void ListenerQueueFlush();
