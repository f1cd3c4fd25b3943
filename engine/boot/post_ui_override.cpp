#include "base/protocols.h"
#include "base/text.h"
#include "engine/boot/boot_flow.h"
#include "engine/boot/engine.h"
#include "engine/core/hii_strings.h"
#include "engine/core/options/boot_options.h"
#include "engine/core/upper_layers.h"
#include "engine/text/boot_road.h"
#include "engine/text/screen/bgrt.h"
#include "engine/text/screen/post_screen.h"

namespace {

// gLanguageList in the form that another driver can read.
struct SharedLanguages {
  void Update() {
    LanguageAddNameStrings();
    HiiAddLaterStrings();
    WideCodes.clear();
    Records.clear();
    WideCodes.reserve(gLanguageList.size());
    for (const LANGUAGE_RECORD& language : gLanguageList) {
      WideCodes.push_back(Widen(language.Code));
      Records.push_back({language.Code.c_str(), WideCodes.back().c_str(), language.Name.c_str(), language.NameId});
    }
    First = Records.data();
    Count = Records.size();
  }

  std::vector<std::u16string> WideCodes;
  std::vector<POST_UI_LANGUAGE> Records;
  POST_UI_LANGUAGE* First = nullptr;
  UINT64 Count = 0;
};

SharedLanguages gSharedLanguages;

}  // namespace

POST_UI_OVERRIDE_PROTOCOL* PostUiOverrideConnect() {
  auto* other = LocateProtocol<POST_UI_OVERRIDE_PROTOCOL>();
  if (!other) return nullptr;
  gSharedLanguages.Update();

  using Id = POST_UI_OVERRIDE_DATA_ID;
  const auto share = [other](Id id, void* first, void* second) { Ignore(other->SetData(id, true, first, second)); };
  share(Id::HiiHandle, &gSetupHiiHandle, nullptr);
  share(Id::Languages, &gSharedLanguages.First, &gSharedLanguages.Count);
  share(Id::GraphicsOutput, &gGraphicsOutput, nullptr);
  if (!gPostFlowFlags.OverrideOwnsBootPhase) share(Id::BootPhase, nullptr, &gBootPhase);
  share(Id::QuietBoot, nullptr, &gQuietBoot);
  share(Id::FlowFlags, nullptr, &gPostFlowFlags);
  share(Id::BootOrderMarker, nullptr, &gDisabledOrderMarker);
  share(Id::DriverOrderMarker, nullptr, &gDriverOrderDisabledMarker);
  share(Id::BgrtTable, nullptr, &gBgrtTable);
  const EFI_STATUS status = other->SetData(Id::BgrtTableKey, true, nullptr, &gBgrtTableKey);
  Ignore(other->Initialize(gDriverImageHandle, gSystemTable));
  return EFI_ERROR(status) ? nullptr : other;
}
