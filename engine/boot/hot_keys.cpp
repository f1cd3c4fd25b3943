#include "engine/boot/hot_keys.h"

#include <algorithm>

#include "base/format.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "engine/boot/boot_flow.h"
#include "engine/core/console_strings.h"
#include "engine/core/hii_strings.h"
#include "engine/core/hooks.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/upper_layers.h"
#include "engine/text/dialogs/key_map.h"
#include "engine/text/screen/post_messages.h"
#include "engine/text/screen/post_screen.h"
#include "platform/uefi/console.h"
#include "resources/strings.h"

std::optional<UINT16> gHotKeyBootOption;
std::vector<HotKeyHandlerQuery> gHotKeyHandlerQueries;
HotKeyHandler gHotKeyHandler;

namespace {

// A Key#### variable. Its keys follow.
struct [[gnu::packed]] EFI_KEY_OPTION {
  UINT32 Revision : 8;
  UINT32 Modifiers : 6;
  UINT32 Reserved : 16;
  UINT32 KeyCount : 2;
  UINT32 BootOptionCrc;
  UINT16 BootOption;
};
static_assert(sizeof(EFI_KEY_OPTION) == 10);

struct HOT_KEY_ROW {
  POPUP_HOT_KEY Key;
  UINT16 BootOption;
};

std::vector<HOT_KEY_ROW> gHotKeyList;
bool gBootMenuMessageShown;

UINT32 ShiftPattern(UINT32 modifiers) {
  UINT32 pattern = EFI_SHIFT_STATE_VALID;
  for (const UINT32 keys : {kShift, kControl, kAlt, kLogo, EFI_MENU_KEY_PRESSED, EFI_SYS_REQ_PRESSED}) {
    if (modifiers & 1) pattern |= keys;
    modifiers >>= 1;
  }
  return pattern;
}

// A key made for an option that has changed since must not boot what stands there now.
bool StillNamesItsOption(const EFI_KEY_OPTION& key) {
  const PoolBuffer option =
      ReadVariableToPool(FormatWideString(u"Boot%04X", UINT16{key.BootOption}).c_str(), EFI_GLOBAL_VARIABLE);
  UINT32 crc = 0;
  return !option.empty() && !EFI_ERROR(gBootServices->CalculateCrc32(option.data(), option.size(), &crc)) && crc != 0 &&
         crc == key.BootOptionCrc;
}

void HotKeyAdd(const std::u16string& variable) {
  const PoolBuffer stored = ReadVariableToPool(variable.c_str(), EFI_GLOBAL_VARIABLE);
  ByteReader reader(stored);
  const auto option = reader.Read<EFI_KEY_OPTION>();
  HOT_KEY_ROW row{{0, 0, ShiftPattern(option.Modifiers)}, option.BootOption};
  for (UINT32 i = 0; i < option.KeyCount; ++i) {
    const auto key = reader.Read<EFI_INPUT_KEY>();
    row.Key.ScanCode |= key.ScanCode;
    row.Key.UnicodeChar |= key.UnicodeChar;
  }
  if (!reader.Overran() && StillNamesItsOption(option)) gHotKeyList.push_back(row);
}

bool HotKeyHandlerMatch(const POPUP_HOT_KEY& key) {
  return std::ranges::any_of(gHotKeyHandlerQueries, [&key](HotKeyHandlerQuery query) {
    const HotKeyHandler handler = query(key);
    if (handler) gHotKeyHandler = handler;
    return handler != nullptr;
  });
}

void RequestBootMenu() {
  if (!std::exchange(gBootMenuMessageShown, true))
    Ignore(gPostUi.PrintMessage(GetConsoleString(kStrEnteringBootMenu).c_str()));
  gBootFlowValue = BootFlowCode::BootMenu;
}

void LeaveLogo() {
  gQuietBoot = 0;
  PostRemoveLogo();
  HookInvoke(HOOK_POST_TEXT_MODE);
  PostScreenRedraw();
}

void ActOnKey(const POPUP_HOT_KEY& key) {
  const auto is = [&key](const POPUP_HOT_KEY& wanted) {
    return key.ScanCode == wanted.ScanCode && key.UnicodeChar == wanted.UnicodeChar &&
           KeyShiftStateMatches(key.ShiftState, wanted.ShiftState);
  };
  if (is({SCAN_DELETE, 0, 0}) || is({SCAN_F2, 0, 0}) || is({SCAN_NULL, u'.', 0})) {
    gEnterSetupRequest = true;
  } else if (is({SCAN_F8, 0, 0})) {
    RequestBootMenu();
  } else if (const auto row = std::ranges::find_if(gHotKeyList, is, &HOT_KEY_ROW::Key); row != gHotKeyList.end()) {
    gBootFlowValue = BootFlowCode::HotKeyBoot;
    gHotKeyBootOption = row->BootOption;
  } else if (HotKeyHandlerMatch(key)) {
    gBootFlowValue = BootFlowCode::ClaimedHotKey;
  } else if (key.ScanCode == SCAN_NULL && key.UnicodeChar == CHAR_TAB && gQuietBoot) {
    LeaveLogo();
  }
}

std::optional<POPUP_HOT_KEY> ReadKey(KeyCodeInputProtocol& keyboard) {
  KEY_RECORD record{};
  if (EFI_ERROR(keyboard.ReadKey(&keyboard, &record)) || record.IsStateOnly()) return std::nullopt;
  return POPUP_HOT_KEY{record.Key.ScanCode, record.Key.UnicodeChar, record.KeyState.KeyShiftState};
}

EFI_STATUS OsIndicationsCheck() {
  constexpr UINT64 kBootToFirmwareUi = 1;
  RETURN_IF_ERROR(
      WriteVariable(u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE, kVolatileRuntime, BytesOf(kBootToFirmwareUi)));
  UINT32 attributes = kStoredRuntime;
  const auto requests = ReadVariableAs<UINT64>(u"OsIndications", EFI_GLOBAL_VARIABLE, &attributes);
  if (requests && !(*requests & kBootToFirmwareUi)) return EFI_SUCCESS;
  // The request is taken only once the code carries it into this boot.
  if (requests) RETURN_IF_ERROR(BootFlowWriteCode(BootFlowCode::SetupForOs));
  const UINT64 remaining = requests.value_or(0) & ~kBootToFirmwareUi;
  return WriteVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, attributes, BytesOf(remaining));
}

}  // namespace

void PollHotKeys() { HookInvoke(HOOK_POLL_HOT_KEYS, PostPollHotKeys); }

void PostPollHotKeys() {
  auto* keyboard = HandleProtocol<KeyCodeInputProtocol>(gSystemTable->ConsoleInHandle);
  if (!keyboard || !gSystemTable->ConIn || gEnterSetupRequest || gBootFlowValue != BootFlowCode::Normal) return;
  while (const auto key = ReadKey(*keyboard)) {
    while (ReadKey(*keyboard)) {
    }
    ActOnKey(*key);
  }
}

void HotKeyBuildBootList() {
  constexpr UINT32 kKeyOptionsSupported = 1;
  UINT32 attributes = kVolatileRuntime;
  const UINT32 support = ReadVariableAs<UINT32>(u"BootOptionSupport", EFI_GLOBAL_VARIABLE, &attributes).value_or(0);
  WriteMarker(u"BootOptionSupport", EFI_GLOBAL_VARIABLE, attributes, BytesOf(support | kKeyOptionsSupported));
  HotKeyListClear();
  for (VariableName variable; NextVariable(variable);) HotKeyListTake(variable);
}

void HotKeyListClear() { gHotKeyList.clear(); }

void HotKeyListTake(const VariableName& variable) {
  if (variable.Guid == EFI_GLOBAL_VARIABLE && OptionVariableNumber(variable.Name, u"Key")) HotKeyAdd(variable.Name);
}

void OsIndicationsBootToSetup() {
  PostMessageAreaReset();
  Ignore(OsIndicationsCheck());  // a request that could not be taken stays stored for the next boot
}
