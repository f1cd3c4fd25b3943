#include "board/setup/forms_driver.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/device_path.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/text.h"
#include "base/variables.h"
#include "board/hardware/sensors.h"
#include "board/setup/edited_settings.h"
#include "board/setup/form_ids.h"
#include "board/setup/memory_profile.h"
#include "board/setup/overclock_profile.h"
#include "engine/core/forms/setup_data_image.h"
#include "engine/core/variables/defaults.h"
#include "platform/uefi/driver_health.h"
#include "platform/uefi/hii.h"
#include "platform/uefi/ifr.h"

// Made by build_menus.
extern "C" const UINT8 gBoardPackageList[], gBoardVariables[], gBoardVariablesEnd[];

namespace board {
namespace {

EFI_HII_HANDLE gPackageList;

std::u16string ReadText(EFI_STRING_ID id, const std::string& language) {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  PoolBuffer text;
  if (strings == nullptr || EFI_ERROR(ReadSized(text, [&](UINTN* size, void* buffer) {
        return strings->GetString(strings, language.c_str(), gPackageList, id, static_cast<CHAR16*>(buffer), size,
                                  nullptr);
      }))) {
    return {};
  }
  return WideTextIn(text.Span());
}

// A missing glyph is only a warning, and may come with the image of a substitute.
bool ConsoleCanDraw(std::u16string_view text) {
  auto* font = LocateProtocol<EFI_HII_FONT_PROTOCOL>();
  return font == nullptr || std::ranges::all_of(text, [font](CHAR16 character) {
           if (character < 0x80) return true;
           EFI_IMAGE_OUTPUT* image = nullptr;
           const EFI_STATUS status = font->GetGlyph(font, character, nullptr, &image, nullptr);
           if (image != nullptr) {
             FreePool(image->Bitmap);
             FreePool(image);
           }
           return status == EFI_SUCCESS;
         });
}

void CreateIfMissing(const CHAR16* name, const EFI_GUID& guid, UINT32 attributes, Bytes value) {
  if (PoolBuffer stored; ReadVariable(name, guid, stored) == EFI_NOT_FOUND) {
    // One that could not be made is still missing at the next boot, which tries again.
    Ignore(WriteVariable(name, guid, attributes, value));
  }
}

void CreateMissingVariables() {
  for (ByteReader rows(Bytes(gBoardVariables, gBoardVariablesEnd)); !rows.AtEnd();) {
    const EFI_GUID guid = rows.Guid();
    const UINT32 attributes = rows.LittleEndian32();
    const std::u16string name = rows.WideText();
    CreateIfMissing(name.c_str(), guid, attributes, rows.Bytes(rows.LittleEndian16()));
  }
}

constexpr char kEnglish[] = "en-US";

std::vector<std::string> Languages() {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  PoolBuffer codes;
  Ignore(ReadSized(codes, [strings](UINTN* size, void* buffer) {
    return strings->GetLanguages(strings, gPackageList, static_cast<CHAR8*>(buffer), size);
  }));
  const std::string listed = AsciiTextIn(codes.Span());
  std::vector<std::string> languages;
  for (const std::string_view language : Split(listed, ';')) languages.emplace_back(language);
  return languages;
}

// The menus keep a reading in English alone, where a read in any language ends: setting it in each language made setup
// open tens of milliseconds later. Only "N/A" is put in every language, and a text that once held it is kept in each.
std::vector<EFI_STRING_ID> gTextsInEveryLanguage;

void SetLiveText(EFI_STRING_ID id, const std::u16string& reading) {
  auto* strings = LocateProtocol<EFI_HII_STRING_PROTOCOL>();
  const auto set = [&](const std::string& language) {
    const std::u16string text = reading.empty() ? ReadText(kTextNotAvailable, language) : reading;
    Ignore(strings->SetString(strings, gPackageList, id, language.c_str(), text.c_str(), nullptr));
  };
  const bool isInEveryLanguage = std::ranges::count(gTextsInEveryLanguage, id) != 0;
  if (!reading.empty() && !isInEveryLanguage) return set(kEnglish);
  if (!isInEveryLanguage) gTextsInEveryLanguage.push_back(id);
  for (const std::string& language : Languages()) set(language);
}

// By default the options come in the order in which they were made. The variable lasts for one boot only, so that it
// never lacks an option that was added since.
void PublishDefaultOrder(const CHAR16* orderName, const CHAR16* defaultName, const EFI_GUID& defaultGuid) {
  const PoolBuffer stored = ReadVariableToPool(orderName, EFI_GLOBAL_VARIABLE);
  std::vector<UINT16> order;
  for (ByteReader numbers(stored.Span()); numbers.Remaining() >= sizeof(UINT16);) {
    order.push_back(numbers.LittleEndian16());
  }
  std::ranges::sort(order);
  if (!order.empty()) CreateIfMissing(defaultName, defaultGuid, kVolatileBoot, ElementBytes(order));
}

void OnSetupOpened() {
  PublishDefaultOrder(u"BootOrder", u"DefaultBootOrder", kDefaultBootOrderGuid);
  PublishDefaultOrder(u"DriverOrder", u"DefaultDriverOrder", kDefaultDriverOrderGuid);
  const auto drivers = static_cast<UINT16>(LocateHandles<EFI_DRIVER_HEALTH_PROTOCOL>().size());
  WriteMarker(kHealthDriverCountName, kHealthDriverCountGuid, kVolatileBoot, BytesOf(drivers));
  const auto* clocks = LocateProtocol<CLOCK_INFO_PROTOCOL>();
  SetLiveText(kTextCpuSpeed, clocks ? FormatWideString(u"%d MHz", clocks->CpuMegahertz) : u"");
  SetLiveText(kTextMemorySpeed, clocks ? FormatWideString(u"%d MHz", clocks->MemoryMegahertz) : u"");
}

EFI_STATUS CheckMemoryVoltage(UINT16 millivolts) {
  const TuningSettings* tuning = EditedTuning();
  if (tuning == nullptr || tuning->AllowOvervoltage || millivolts <= kSafeMemoryMillivolts) return EFI_SUCCESS;
  const SETUP_ACCESS_MESSAGE message = {0, kTextVoltageRefusedTitle, gPackageList, kTextVoltageRefused};
  LocateProtocol<SETUP_ACCESS_PROTOCOL>()->ShowStringMessageBox(&message, MessageBoxType::Ok);
  return EFI_ACCESS_DENIED;
}

// EFI_UNSUPPORTED leaves a question's value, and its default, to the setup driver.
EFI_STATUS EFIAPI Callback(EFI_HII_CONFIG_ACCESS_PROTOCOL*, EFI_BROWSER_ACTION action, UINT16 question, UINT8,
                           void* typedValue, EFI_BROWSER_ACTION_REQUEST* request) {
  const auto& value = *static_cast<const EFI_IFR_TYPE_VALUE*>(typedValue);
  *request = EFI_BROWSER_ACTION_REQUEST_NONE;
  if (action == EFI_BROWSER_ACTION_FORM_OPEN && question == kQuestionSetupOpened) OnSetupOpened();
  if (action == EFI_BROWSER_ACTION_RETRIEVE || action == EFI_BROWSER_ACTION_CHANGING) {
    if (const auto reading = ReadingText(static_cast<HwmSensor>(question))) SetLiveText(question, *reading);
  }

  if (action == EFI_BROWSER_ACTION_CHANGING) {
    return question == kQuestionMemoryVoltage ? CheckMemoryVoltage(value.U16) : EFI_SUCCESS;
  }
  if (action != EFI_BROWSER_ACTION_CHANGED) return EFI_UNSUPPORTED;
  if (question == kQuestionMemoryProfile) SelectMemoryProfile(value.U8);
  if (question == kQuestionOverclockProfile) OpenOverclockProfiles();
  return EFI_SUCCESS;
}

// Every store of the form set is a UEFI variable, which the setup driver reads and writes itself.
EFI_STATUS EFIAPI ExtractConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const CHAR16* request, const CHAR16** progress,
                                CHAR16**) {
  *progress = request;
  return EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI RouteConfig(EFI_HII_CONFIG_ACCESS_PROTOCOL* access, const CHAR16* text, const CHAR16** progress) {
  return ExtractConfig(access, text, progress, nullptr);
}

EFI_HII_CONFIG_ACCESS_PROTOCOL gConfigAccess = {ExtractConfig, RouteConfig, Callback};

constexpr struct {
  EFI_DEVICE_PATH_PROTOCOL Vendor = {HARDWARE_DEVICE_PATH, HW_VENDOR_DP, sizeof Vendor + sizeof(EFI_GUID)};
  EFI_GUID VendorGuid = SetupFormSetGuid;
  EFI_DEVICE_PATH_PROTOCOL End = {END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, sizeof End};
} kDevicePath;

}  // namespace

EFI_STATUS InstallSetupForms() {
  CreateMissingVariables();
  auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
  if (database == nullptr) return EFI_NOT_FOUND;
  EFI_HANDLE driver = nullptr;
  RETURN_IF_ERROR(InstallProtocol(driver, EFI_DEVICE_PATH_PROTOCOL::kGuid, &kDevicePath));
  RETURN_IF_ERROR(InstallProtocol(driver, gConfigAccess));
  RETURN_IF_ERROR(InstallMemoryProfiles());
  const auto* packages = reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(gBoardPackageList);
  return database->NewPackageList(database, packages, driver, &gPackageList);
}

std::u16string ConsoleText(EFI_STRING_ID id) {
  const std::u16string text = ReadText(id, AsciiTextIn(ReadVariableToPool(u"PlatformLang", EFI_GLOBAL_VARIABLE)));
  return !text.empty() && ConsoleCanDraw(text) ? text : ReadText(id, kEnglish);
}

}  // namespace board
