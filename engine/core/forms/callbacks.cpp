#include "engine/core/forms/callbacks.h"

#include "base/secret_bytes.h"
#include "base/secret_text.h"
#include "base/text.h"
#include "engine/core/forms/config_strings.h"
#include "engine/core/forms/driver_call.h"
#include "engine/core/forms/questions.h"
#include "engine/core/forms/setup_database.h"
#include "engine/core/graphical_setup.h"
#include "engine/core/hii_strings.h"
#include "engine/core/upper_layers.h"
#include "engine/core/variables/save.h"
#include "engine/core/variables/variable_cache.h"

namespace {

// Bytes of the current cache as they once were. Editing one slot of an order moves the others, so an order is kept
// whole.
class KeptValue {
 public:
  explicit KeptValue(const SETUP_CONTROL_RECORD& control)
      : mVariable(control.Variable), mOffset(IsWhole() ? 0 : control.Offset) {
    mBytes.resize(IsWhole() ? VarCacheView(mVariable).size() : control.Width);
    Ignore(VarCacheReadField(mVariable, mOffset, mBytes.size(), mBytes.data()));
  }

  bool IsOf(const SETUP_CONTROL_RECORD& control) const {
    return control.Variable == mVariable && (IsWhole() || control.Offset == mOffset);
  }
  bool IsWhole() const { return VariableIsOrder(mVariable); }

  // Writes back what the entry held, which needs memory only for an order that has shrunk since; without it the
  // cache keeps the newer bytes.
  void Restore() {
    if (IsWhole()) {
      Ignore(VarCacheCopyIn(gVarCacheCurrent, mVariable, 0, mBytes));
    } else {
      Ignore(VarCacheWriteField(mVariable, mOffset, mBytes.size(), mBytes.data()));
    }
  }

 private:
  UINT32 mVariable;
  size_t mOffset;
  SecretBytes mBytes;  // it may be a password
};

std::optional<KeptValue> gCallbackOldValue;
std::optional<SecretText> gCallbackTypedText;
bool gDiscardInCallback;

// The driver now holds what the string says, and a save would otherwise write the cached bytes back over it.
void CacheRoutedBlocks(EFI_HII_HANDLE handle, std::u16string_view config) {
  for (UINT32 index = 0; index < gSetupVariableList.size(); ++index) {
    const SETUP_VARIABLE_RECORD& variable = gSetupVariableList[index];
    if (variable.Handle != handle || (variable.Flags & (kVariableEfiStore | kVariableNameValue))) continue;
    const std::u16string header = ConfigHeaderBuild(variable);
    for (size_t at = 0; !header.empty() && (at = config.find(u"GUID=", at)) != config.npos; ++at) {
      if (!EqualIgnoringCase(config.substr(at, header.size()), header)) continue;
      PoolBuffer cached = VarCacheGetCopy(index);
      if (ConfigApplyBlocks(config.substr(at + header.size()), 0, cached) != 0) {
        // A copy of the entry's own size needs no memory.
        Ignore(VarCacheWriteFieldQuiet(index, 0, cached.size(), cached.data()));
      }
    }
  }
}

// The half of a request that concerns the shown form's values. False when the user must stay on the form.
bool SubmitOrDiscardForm(EFI_BROWSER_ACTION_REQUEST request) {
  const UINTN shownPage = gTextSetupPage.value_or(gActivePageIndex);
  if (request == EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD || request == EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT) {
    gDiscardInCallback = true;
    Ignore(FormDiscardPage(shownPage));
  }
  const bool submits =
      request == EFI_BROWSER_ACTION_REQUEST_FORM_APPLY || request == EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT;
  if (!submits || !EFI_ERROR(FormSubmitPage(shownPage))) return true;
  SetupReportSaveFailure();
  return false;
}

void LeaveGraphicalPage(EFI_BROWSER_ACTION_REQUEST request) {
  switch (request) {
    case EFI_BROWSER_ACTION_REQUEST_RESET: return ActionResetWithoutSaving();
    case EFI_BROWSER_ACTION_REQUEST_SUBMIT: return ActionSaveAndExit();
    case EFI_BROWSER_ACTION_REQUEST_EXIT: return ActionExitWithoutSaving();
    case EFI_BROWSER_ACTION_REQUEST_FORM_SUBMIT_EXIT:
    case EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT: return Ignore(FormExitRequest());
    default: return;
  }
}

void BrowserActionDispatch(EFI_BROWSER_ACTION_REQUEST request) {
  // The walks over all questions also run before there are any pages on the screen, and after they have gone.
  if (!SubmitOrDiscardForm(request) || gBrowserCallbackActive) return;
  if (TuiLeavePage(request)) return;
  if (gSetupActive) LeaveGraphicalPage(request);
}

EFI_STATUS CallDriver(const SETUP_CONTROL_RECORD& control, EFI_BROWSER_ACTION action, UINT8 type, void* value,
                      EFI_BROWSER_ACTION_REQUEST& request) {
  // The page's handle, since a list instance may have moved its texts to the engine's package.
  const SETUP_PAGE_RECORD* page = control.Template ? PageGetRecord(control.Page) : nullptr;
  EFI_HII_HANDLE handle = page ? page->Handle : control.Handle;
  EFI_HII_CONFIG_ACCESS_PROTOCOL* access = nullptr;
  RETURN_IF_ERROR(HiiHandleGetConfigAccess(handle, access));
  const DriverCall call(handle, control.Variable);
  return access->Callback(access, action, control.QuestionId, type, value, &request);
}

EFI_STATUS DriverCallback(const SETUP_CONTROL_RECORD& control, EFI_BROWSER_ACTION action, UINT8 type, void* value) {
  EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
  RETURN_IF_ERROR(CallDriver(control, action, type, value, request));
  const EFI_STATUS status = FormSetFinishDynamicUpdate();
  BrowserActionDispatch(request);
  return status;
}

std::optional<UINT8> CallbackValueType(IfrOpcode opcode) {
  switch (opcode.Code()) {
    case IfrOp::OneOf:
    case IfrOp::Numeric: return IfrGetKindFlags(opcode) & EFI_IFR_NUMERIC_SIZE;
    case IfrOp::Checkbox: return EFI_IFR_TYPE_BOOLEAN;
    case IfrOp::Password:
    case IfrOp::String: return EFI_IFR_TYPE_STRING;
    case IfrOp::Action: return EFI_IFR_TYPE_OTHER;
    case IfrOp::Ref: return EFI_IFR_TYPE_REF;
    case IfrOp::Date: return EFI_IFR_TYPE_DATE;
    case IfrOp::Time: return EFI_IFR_TYPE_TIME;
    case IfrOp::OrderedList: return EFI_IFR_TYPE_BUFFER;
    default: return std::nullopt;
  }
}

// A question's value in the form in which its driver sees it and may change it.
class CallbackValue {
 public:
  explicit CallbackValue(const SETUP_CONTROL_RECORD& control)
      : mControl(control), mValue(std::max<size_t>(control.Width, sizeof(EFI_IFR_TYPE_VALUE))) {}
  CallbackValue(const CallbackValue&) = delete;

  // A password must not stay behind in the HII database.
  ~CallbackValue() {
    if (mControl.Kind != CONTROL_KIND_PASSWORD || mStringId == kNoString) return;
    HiiSetStringAllLanguages(mControl.Handle, mStringId, u"");
  }

  void* Data() { return mValue.data(); }

  EFI_STATUS Load(std::optional<SecretText> typed) {
    if (mControl.Opcode.Code() == IfrOp::Action) SetStringId(mControl.Opcode.As<EFI_IFR_ACTION>().QuestionConfig);
    if (!mControl.HasValue()) return EFI_SUCCESS;
    if (!IsText()) return VarCacheReadField(mControl.Variable, mControl.Offset, mControl.Width, Data());

    mText = SecretText(mControl.Width / sizeof(CHAR16));
    mWasTyped = typed && mControl.Kind == CONTROL_KIND_PASSWORD;
    if (mWasTyped) {
      mText.Assign(typed->View());
    } else {
      RETURN_IF_ERROR(VarCacheReadField(mControl.Variable, mControl.Offset, mControl.Width, mText.Data()));
    }
    mStringId = HiiNewStringAllLanguages(mControl.Handle, mText.View());
    SetStringId(mStringId);
    return mStringId == kNoString ? EFI_OUT_OF_RESOURCES : EFI_SUCCESS;
  }

  // `edited` is the cache as the user left it, which stands unless the driver gave another value.
  void Store(KeptValue& edited, bool driverChangedValue) {
    if (IsText()) return StoreText(edited);
    if (edited.IsWhole() && !driverChangedValue) return edited.Restore();
    // Only a lack of memory refuses it, and the field then keeps what the cache held.
    Ignore(VarCacheWriteField(mControl.Variable, mControl.Offset, mControl.Width, Data()));
  }

  UINT64 LowBytes() { return ReadAt<UINT64>(mValue, 0); }

 private:
  bool IsText() const { return CallbackValueType(mControl.Opcode) == EFI_IFR_TYPE_STRING; }
  void SetStringId(UINT16 id) { CopyBytes(mValue, BytesOf(id)); }

  void StoreText(KeptValue& edited) {
    std::u16string answer = GetHiiString(mControl.Handle, ReadAt<UINT16>(mValue, 0));
    const bool isUnchanged = answer == mText.View();
    SecretText text(mText.Capacity(), answer);
    Wipe(answer);
    // What came from the cache is encoded already.
    if (isUnchanged && !mWasTyped) return edited.Restore();
    if (ControlIsEncodedPassword(mControl)) text = PasswordDuplicateEncoded(text.View(), mControl.Width);
    // As in Store, only a lack of memory refuses it.
    Ignore(VarCacheWriteField(mControl.Variable, mControl.Offset, mControl.Width, text.Field().data()));
  }

  const SETUP_CONTROL_RECORD& mControl;
  SecretBytes mValue;
  SecretText mText;
  bool mWasTyped = false;
  UINT16 mStringId = kNoString;
};

}  // namespace

void ControlBackupValue(const SETUP_CONTROL_RECORD* control) {
  gCallbackOldValue.reset();
  if (control && control->IsInteractive() && control->HasValue()) gCallbackOldValue.emplace(*control);
}

void ControlBackupString(const SETUP_CONTROL_RECORD& control, std::u16string_view text) {
  gCallbackTypedText.reset();
  if (control.IsInteractive()) gCallbackTypedText.emplace(control.Width / sizeof(CHAR16), text);
}

EFI_STATUS ControlInvokeCallback(const SETUP_CONTROL_RECORD& control, CallbackRequest request) {
  std::optional<KeptValue> oldValue = std::exchange(gCallbackOldValue, std::nullopt);
  std::optional<SecretText> typedText = std::exchange(gCallbackTypedText, std::nullopt);
  if (request == CallbackRequest::FormOpen) {
    EFI_IFR_TYPE_VALUE none{};
    return DriverCallback(control, EFI_BROWSER_ACTION_FORM_OPEN, EFI_IFR_TYPE_UNDEFINED, &none);
  }
  const auto type = CallbackValueType(control.Opcode);
  if (!type) return EFI_SUCCESS;

  CallbackValue value(control);
  const EFI_STATUS loaded = value.Load(std::move(typedText));
  KeptValue edited(control);
  // The driver is asked while the cache still holds what it is asked to replace.
  if (oldValue && oldValue->IsOf(control)) oldValue->Restore();
  RETURN_IF_ERROR(loaded);

  const bool isChange = request == CallbackRequest::Changing;
  const auto action = isChange ? EFI_BROWSER_ACTION_CHANGING : static_cast<EFI_BROWSER_ACTION>(request);
  const UINT64 offered = value.LowBytes();
  gDiscardInCallback = false;
  const EFI_STATUS status = DriverCallback(control, action, *type, value.Data());
  // A driver that does not handle CHANGING has no say in the value: it acts once the value has CHANGED.
  const bool isUnhandledChange = isChange && status == EFI_UNSUPPORTED;
  const bool isAccepted = !EFI_ERROR(status) || status == EFI_NOT_FOUND || isUnhandledChange;
  if (isAccepted && !gDiscardInCallback && control.HasValue()) value.Store(edited, value.LowBytes() != offered);
  if (isChange && (!EFI_ERROR(status) || isUnhandledChange) && !control.IsRef()) {
    Ignore(DriverCallback(control, EFI_BROWSER_ACTION_CHANGED, *type, value.Data()));
  }
  return isUnhandledChange ? EFI_SUCCESS : status;
}

EFI_STATUS ControlInvokeFormCallback(const SETUP_CONTROL_RECORD& control) {
  EFI_IFR_TYPE_VALUE value{};
  value.U16 = control.Prompt;
  return DriverCallback(control, EFI_BROWSER_ACTION_CHANGING, EFI_IFR_TYPE_OTHER, &value);
}

EFI_STATUS ControlNotifyChanged(EFI_HII_HANDLE handle, UINT16 questionId, UINT64 number) {
  EFI_IFR_TYPE_VALUE value{};
  value.U64 = number;
  EFI_BROWSER_ACTION_REQUEST ignored = EFI_BROWSER_ACTION_REQUEST_NONE;
  const EFI_STATUS status = CallDriver({.Handle = handle, .QuestionId = questionId}, EFI_BROWSER_ACTION_CHANGED,
                                       EFI_IFR_TYPE_NUM_SIZE_64, &value, ignored);
  Ignore(FormSetFinishDynamicUpdate());
  return status;
}

void SetupInvokeAllCallbacks(CallbackRequest request) {
  const BrowserCallbackScope scope;
  ForEachControl([&](const SETUP_CONTROL_RECORD& control) {
    if (!control.IsInteractive()) return;
    ControlBackupValue(nullptr);
    Ignore(ControlInvokeCallback(control, request));
  });
}

EFI_STATUS ControlRouteActionConfig(const SETUP_CONTROL_RECORD& control) {
  const UINT16 id = control.Opcode.Code() == IfrOp::Action ? control.Opcode.As<EFI_IFR_ACTION>().QuestionConfig : 0;
  const std::u16string config = id != 0 ? GetHiiString(control.Handle, id) : u"";
  if (config.empty()) return EFI_SUCCESS;
  const DriverCall call(control.Handle, control.Variable);
  const CHAR16* progress = nullptr;
  RETURN_IF_ERROR(gHiiConfigRouting->RouteConfig(gHiiConfigRouting, config.c_str(), &progress));
  CacheRoutedBlocks(control.Handle, config);
  return EFI_SUCCESS;
}
