// The forms of the board's own form set that the driver names.
#pragma once

#include "platform/uefi/types.h"

inline constexpr UINT16 kMainFormId = 10001;  // never shown: the tabs hang from it
inline constexpr UINT16 kFavouritesFormId = 10003;
inline constexpr UINT16 kFirstFormId = 10004;
inline constexpr UINT16 kNeverShownFormId = 10005;
inline constexpr UINT16 kTuningFormId = 10009;
inline constexpr UINT16 kAdvancedFormId = 10010;
inline constexpr UINT16 kMonitorFormId = 10013;
inline constexpr UINT16 kBootFormId = 10015;
inline constexpr UINT16 kToolsFormId = 10017;
inline constexpr UINT16 kExitFormId = 10018;
inline constexpr UINT16 kUnattachedFormId = 10019;  // never a tab, nor under another page
inline constexpr UINT16 kStorageFormId = 10038;
inline constexpr UINT16 kModuleInformationFormId = 10075;
inline constexpr UINT16 kBootConfigurationFormId = 10082;
inline constexpr UINT16 kTimingsFormId = 10394;
