// The root of the text interface's objects, and what they report to their owners.
#pragma once

#include <functional>
#include <string_view>
#include <variant>

#include "base/byte_reader.h"
#include "engine/text/dialogs/input_action.h"

// Something happened that needs no details: a hot key, a chosen label.
struct TUI_REQUEST_NOTIFY {};
struct TUI_REQUEST_CANCEL {};
struct TUI_REQUEST_BUTTON {
  UINT8 Button;
};
struct TUI_REQUEST_CHOICE {
  UINT16 Index;
};
struct TUI_REQUEST_GOTO_PAGE {
  UINT16 Page;
};
struct TUI_REQUEST_SELECT_TAB {
  UINT16 Page;
};
struct TUI_REQUEST_STORE_VALUE {
  UINT32 Variable;
  UINT16 Offset;
  Bytes Value;
};
struct TUI_REQUEST_STORE_PASSWORD {
  std::u16string_view Text;
};

using TUI_CONTROL_REQUEST =
    std::variant<TUI_REQUEST_NOTIFY, TUI_REQUEST_CANCEL, TUI_REQUEST_BUTTON, TUI_REQUEST_CHOICE, TUI_REQUEST_GOTO_PAGE,
                 TUI_REQUEST_SELECT_TAB, TUI_REQUEST_STORE_VALUE, TUI_REQUEST_STORE_PASSWORD>;
using TUI_CALLBACK = std::function<void(const TUI_CONTROL_REQUEST&)>;

class TUI_OBJECT {
 public:
  TUI_OBJECT() = default;
  TUI_OBJECT(const TUI_OBJECT&) = delete;
  TUI_OBJECT& operator=(const TUI_OBJECT&) = delete;
  virtual ~TUI_OBJECT() = default;

  // Draws into the screen buffer and marks the rows dirty.
  virtual EFI_STATUS Draw() { return EFI_SUCCESS; }

  // EFI_UNSUPPORTED for an action that the object does not use, which its container then offers elsewhere.
  virtual EFI_STATUS HandleAction(TUI_ACTION&) { return EFI_UNSUPPORTED; }

  void SetCallback(TUI_CALLBACK callback) { mCallback = std::move(callback); }

 protected:
  // The owner may destroy the object in answer, so the callback runs from a copy.
  void Report(const TUI_CONTROL_REQUEST& request) const {
    if (const TUI_CALLBACK callback = mCallback) callback(request);
  }

 private:
  TUI_CALLBACK mCallback;
};

// A class whose behaviour is replaced at run time, for all its objects at once, routes its Draw and HandleAction
// through a writable table of this kind.
template <typename Class>
struct TUI_METHOD_TABLE {
  EFI_STATUS (*Draw)(Class&);
  EFI_STATUS (*HandleAction)(Class&, TUI_ACTION&);
};
