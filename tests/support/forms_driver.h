// Another driver with forms of its own, and the engine's side of setup without any pages on the screen.
#pragma once

#include <functional>
#include <map>

#include "engine/core/forms/records.h"
#include "tools/hii/form_set.h"

constexpr EFI_GUID kTestFormSetGuid = Guid("5D1F0A6E-27C4-4B39-9E81-6A0C3F7B52D4");
inline const tools::VarStore kTestStore{1, u"Card", kTestFormSetGuid, 64};
inline const tools::VarStore kTestNamedValues{2, u"", kTestFormSetGuid, 0, IfrOp::VarStoreNameValue};

// With kTestStore and kTestNamedValues.
tools::FormSet TestFormSet(tools::Items forms);
// The same, with one form that holds these items.
tools::FormSet TestForm(tools::Items items);

class FormsDriver : private EFI_HII_CONFIG_ACCESS_PROTOCOL {
 public:
  struct Call {
    EFI_BROWSER_ACTION Action;
    UINT16 Question;
    UINT8 Type;
    EFI_IFR_TYPE_VALUE& Value;
    EFI_BROWSER_ACTION_REQUEST& Request;
  };

  // Its device path is one vendor node whose data is this byte.
  explicit FormsDriver(UINT8 slot = 1);
  FormsDriver(const FormsDriver&) = delete;

  // Installs the forms, or updates them when they are installed.
  void Publish(const tools::FormSet& formSet) { Publish(tools::Encode(formSet).PackageList()); }
  void Publish(const tools::Blob& packageList);
  void Withdraw();

  // Both abort when there is none.
  SETUP_CONTROL_RECORD& Control(std::u16string_view prompt) const;
  SETUP_PAGE_RECORD& Page(UINT16 formId) const;

  EFI_HII_HANDLE Handle = nullptr;
  tools::Blob Storage = tools::Blob(kTestStore.Size);
  std::map<std::u16string, std::u16string> NamedValues;  // as hexadecimal digits
  std::vector<std::u16string> Requests;
  std::vector<std::u16string> Routed;
  EFI_STATUS RouteStatus = EFI_SUCCESS;
  EFI_STATUS ExtractStatus = EFI_SUCCESS;      // of a read of its buffer varstore
  std::u16string StoreName = kTestStore.Name;  // what its buffer varstore answers to
  std::vector<EFI_BROWSER_ACTION> Actions;
  // Without it, changes are accepted and everything else is unsupported.
  std::function<EFI_STATUS(const Call&)> OnCallback;

 private:
  static EFI_STATUS EFIAPI Extract(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16*, const CHAR16**, CHAR16**);
  EFI_STATUS ExtractAll(const CHAR16** progress, CHAR16** results) const;
  static EFI_STATUS EFIAPI Route(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16*, const CHAR16**);
  static EFI_STATUS EFIAPI Called(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION, UINT16, UINT8, void*,
                                  EFI_BROWSER_ACTION_REQUEST*);

  tools::Blob mPath;
  EFI_HANDLE mDriver = nullptr;
};

// What the engine does when setup opens. The driver must be loaded.
void OpenSetupEngine();

// A control of any page, by its prompt. Aborts when there is none.
SETUP_CONTROL_RECORD& FindControl(std::u16string_view prompt, EFI_HII_HANDLE handle = nullptr);

// What a page does when the user enters a number.
EFI_STATUS EditControl(const SETUP_CONTROL_RECORD& control, UINT64 value);
