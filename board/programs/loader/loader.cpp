// Stands in for an operating system: it says what the firmware handed over, and offers the ways back.
#include <numeric>

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/text.h"
#include "base/variables.h"
#include "board/trace.h"
#include "platform/runtime/start.h"
#include "platform/uefi/acpi.h"
#include "platform/uefi/console.h"
#include "platform/uefi/post_ui.h"

namespace {

template <typename... Arguments>
void Print(UINT8 color, std::u16string_view format, const Arguments&... arguments) {
  auto* console = gSystemTable->ConOut;
  Ignore(console->SetAttribute(console, color));
  Ignore(console->OutputString(console, (u"    " + FormatWideString(format, arguments...) + u"\r\n").c_str()));
}

std::u16string OptionNumber(const CHAR16* variable) {
  const auto number = ReadVariableAs<UINT16>(variable, EFI_GLOBAL_VARIABLE);
  return number ? FormatWideString(u"%04X", *number) : u"none";
}

Bytes AcpiTableAt(UINT64 address) {
  const auto* table = reinterpret_cast<const UINT8*>(address);
  return {table, ReadAt<ACPI_TABLE_HEADER>({table, sizeof(ACPI_TABLE_HEADER)}, 0).Length};
}

Bytes FindAcpiTable(std::string_view signature) {
  constexpr UINTN kXsdtOffset = 24;
  const auto* rsdp = static_cast<const UINT8*>(FindConfigurationTable(EFI_ACPI_20_TABLE_GUID));
  if (!rsdp) return {};
  ByteReader xsdt(AcpiTableAt(ReadAt<UINT64>({rsdp + kXsdtOffset, sizeof(UINT64)}, 0)));
  for (xsdt.Skip(sizeof(ACPI_TABLE_HEADER)); !xsdt.AtEnd();) {
    const Bytes table = AcpiTableAt(xsdt.LittleEndian64());
    if (AsciiTextIn(table.first(signature.size())) == signature) return table;
  }
  return {};
}

std::u16string DescribeLogo() {
  constexpr UINTN kBmpWidthOffset = 18;
  const Bytes table = FindAcpiTable("BGRT");
  if (table.empty()) return u"none";
  if (std::accumulate(table.begin(), table.end(), 0) % 256 != 0) return u"bad checksum";
  const auto bgrt = ReadAt<BGRT_TABLE>(table, 0);
  const Bytes size(reinterpret_cast<const UINT8*>(bgrt.ImageAddress) + kBmpWidthOffset, 2 * sizeof(UINT32));
  return FormatWideString(u"%d x %d at %d, %d, %s", ReadAt<UINT32>(size, 0), ReadAt<UINT32>(size, sizeof(UINT32)),
                          bgrt.ImageOffsetX, bgrt.ImageOffsetY, bgrt.Displayed ? u"displayed" : u"not displayed");
}

void Report(const std::u16string& options) {
  if (auto* control = LocateProtocol<EFI_CONSOLE_CONTROL_PROTOCOL>())
    Ignore(control->SetMode(control, EfiConsoleControlScreenText));
  Ignore(gSystemTable->ConOut->ClearScreen(gSystemTable->ConOut));
  Print(EFI_WHITE, u"");
  Print(EFI_LIGHTCYAN, u"VELK Demo OS has booted.\r\n");
  Print(EFI_WHITE, u"Load options: %s", options);
  Print(EFI_WHITE, u"BootCurrent: %s, BootNext: %s", OptionNumber(u"BootCurrent"), OptionNumber(u"BootNext"));
  Print(EFI_WHITE, u"Boot logo: %s\r\n", DescribeLogo());
  Print(EFI_LIGHTGRAY, u"R restarts, S restarts into setup, D shows the firmware's dialogues, Esc returns to it.");
}

// As any program may, through the firmware's own texts: Ok, Cancel, Yes and No.
void ShowDialogues() {
  constexpr UINT16 kLabels[] = {56, 57, 58};
  const auto* post = LocateProtocol<POST_UI_PROTOCOL>();
  if (!post) return Print(EFI_LIGHTRED, u"No dialogues.");
  UINT8 button = 0xFF;
  Ignore(post->ShowMessageBox(u"Demo OS", u"Shall the demo go on?", MessageBoxType::YesNo, &button));
  Print(EFI_WHITE, u"Yes or no: %d", button);
  Ignore(post->ShowMessageBoxWithKeys(u"Demo OS", u"Which button?", nullptr, 0, MessageBoxType::CustomButtons, kLabels,
                                      3, nullptr, 0, &button, nullptr));
  Print(EFI_WHITE, u"Button: %d", button);
  void* progress = nullptr;
  POPUP_HOT_KEY key{};
  Ignore(post->ShowProgressBox(ProgressBoxOperation::Open, u"Demo OS", u"Counting", nullptr, 0, &progress, &key));
  Ignore(post->ShowProgressBox(ProgressBoxOperation::Update, nullptr, nullptr, nullptr, 100, &progress, &key));
  Ignore(post->ShowProgressBox(ProgressBoxOperation::Close, nullptr, nullptr, nullptr, 0, &progress, &key));
  POST_MENU_ITEM items[] = {{.Text = kLabels[0]}, {.Text = kLabels[1]}, {.Text = kLabels[2]}};
  UINT16 choice = 0;
  const EFI_STATUS status = post->ShowMenu(nullptr, kLabels[2], kLabels[0], items, 3, &choice);
  Print(EFI_WHITE, u"Menu: %r, %d", status, choice);
}

EFI_INPUT_KEY WaitForKey() {
  auto* keyboard = gSystemTable->ConIn;
  EFI_INPUT_KEY key{};
  UINTN index = 0;
  while (EFI_ERROR(keyboard->ReadKeyStroke(keyboard, &key)))
    Ignore(gBootServices->WaitForEvent(1, &keyboard->WaitForKey, &index));
  return key;
}

}  // namespace

extern "C" EFI_STATUS EFIAPI LoaderEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE* system) {
  constexpr UINT64 kBootToFirmwareUi = 1;
  RuntimeAttach(system);
  // First, so that its stamp marks the moment the boot handed over, before the loader did anything of its own.
  board::TraceLine(u"loader started");
  const auto* loaded = HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(image);
  Report(WideTextIn({static_cast<const UINT8*>(loaded->LoadOptions), loaded->LoadOptionsSize}));
  for (;;) {
    const EFI_INPUT_KEY key = WaitForKey();
    const CHAR16 letter = ToUpper(key.UnicodeChar);
    if (key.ScanCode == SCAN_ESC) return EFI_ABORTED;
    if (letter == u'D') ShowDialogues();
    // Like an operating system, the demo resets all the same; setup opens only if the request was stored.
    if (letter == u'S')
      Ignore(WriteVariable(u"OsIndications", EFI_GLOBAL_VARIABLE, kStoredRuntime, BytesOf(kBootToFirmwareUi)));
    if (letter == u'S' || letter == u'R') gRuntimeServices->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  }
}
