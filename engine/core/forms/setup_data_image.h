// The setup-data image: pages, controls and variables that were worked out when the firmware was built. It travels in
// a freeform section of the driver's firmware file, right behind the section's GUID. Everything is little-endian.
//
// A "list" is a UINT32 count followed by that many UINT32 offsets.
#pragma once

#include <cstddef>

#include "platform/uefi/types.h"

constexpr EFI_GUID gSetupDataSectionGuid = Guid("FE612B72-203C-47B1-8560-A66D946EB371");

// The board's own form set.
constexpr EFI_GUID SetupFormSetGuid = Guid("7B59104A-C00D-4158-87FF-F04D6396A915");

constexpr UINT16 kNoPage = 0xFFFF;

enum CONTROL_KIND : UINT16 {
  CONTROL_KIND_NONE = 0,
  CONTROL_KIND_REF = 1,
  CONTROL_KIND_LABEL = 2,  // made by the text frames only
  CONTROL_KIND_TEXT = 3,
  CONTROL_KIND_DATE = 4,
  CONTROL_KIND_TIME = 5,
  CONTROL_KIND_ONE_OF = 6,
  CONTROL_KIND_SUBTITLE = 8,
  CONTROL_KIND_INCONSISTENT_IF = 9,
  CONTROL_KIND_CHECKBOX = 10,
  CONTROL_KIND_NUMERIC = 11,
  CONTROL_KIND_PASSWORD = 13,
  CONTROL_KIND_PAGE_TABS = 14,  // made by the text frames only
  CONTROL_KIND_ORDERED_LIST = 15,
  CONTROL_KIND_STRING = 19,
  CONTROL_KIND_NO_SUBMIT_IF = 22,
  CONTROL_KIND_ACTION = 27,
  CONTROL_KIND_RESET_BUTTON = 28,
  CONTROL_KIND_RULE = 29,
  CONTROL_KIND_FORMSET_REF = 30,  // a pre-built REF into another form set
  CONTROL_KIND_GUID_CHECKBOX = 31,
};

// SETUP_CONTROL_FLAGS
constexpr UINT32 kControlValid = 0x01;
constexpr UINT32 kControlAccessMask = 0x06;  // any access bit overrules the control's conditions
constexpr UINT32 kControlGrayedForUser = 0x04;
constexpr UINT32 kControlHiddenFromUser = 0x06;
constexpr UINT32 kControlResetRequired = 0x08;
constexpr UINT32 kControlReadOnly = 0x10;
constexpr UINT32 kControlInteractive = 0x20;
constexpr UINT32 kControlDefaultExpression = 0x40;
constexpr UINT32 kControlParameterMask = 0xFF00;  // five times the refresh interval
constexpr UINT32 kControlParameterShift = 8;
constexpr UINT32 kControlRefreshEvent = 0x10000;
constexpr UINT32 kControlValueExpressions = 0x20000;  // its scope holds MAP, READ or WRITE

constexpr UINT32 kPageNotTopLevel = 0x01;
constexpr UINT32 kPageModal = 0x10;
constexpr UINT32 kPageAttached = 0x20;  // hangs under gDefaultParentPage
constexpr UINT32 kPageStandardMap = 0x40;

// SETUP_VARIABLE_FLAGS
constexpr UINT32 kVariableNeverWritten = 0x0002;
constexpr UINT32 kVariableCacheOnly = 0x0004;
constexpr UINT32 kVariableEfiStore = 0x1000;
constexpr UINT32 kVariableNameValue = 0x2000;

// What a control does when its condition tests a variable with the record's GUID.
enum SPECIAL_CONTROL_KIND : UINT32 {
  SPECIAL_CONTROL_NONE = 0,
  SPECIAL_CONTROL_BOOT = 1,
  SPECIAL_CONTROL_EXIT_ACTION = 2,
  SPECIAL_CONTROL_DRIVER_ENTRY = 3,
  SPECIAL_CONTROL_LANGUAGE = 5,
  SPECIAL_CONTROL_LEGACY_GROUP = 7,
  SPECIAL_CONTROL_HDD_SECURITY = 8,
  SPECIAL_CONTROL_ATTACHED_FORM_SETS = 14,
  SPECIAL_CONTROL_HEALTH_DRIVERS = 16,
  SPECIAL_CONTROL_HEALTH_CONTROLLERS = 17,
  SPECIAL_CONTROL_DRIVER_ORDER = 18,
};

constexpr UINT8 kSpecialHasKind = 0x01;
constexpr UINT8 kSpecialLaunchFirmwareFile = 0x02;  // the file named by the record's GUID
constexpr UINT8 kSpecialLaunchPath = 0x04;          // the first of Paths that exists
constexpr UINT8 kSpecialNotifyDriver = 0x08;        // before a list is expanded

// The values that a special control's condition compares with.
constexpr UINT16 kListTemplateKey = 0xFFFF;
constexpr UINT16 kNoSpecialKey = 0xFFFE;

// These offsets count from the start of the image.
struct SETUP_DATA_HEADER {
  UINT8 Unused1[20];
  EFI_GUID EntryFormSetGuid;  // the form set of page 0
  UINT32 Unused2;
  UINT32 ScreenStrings;    // SETUP_SCREEN_STRINGS
  UINT32 PageList;         // list of IMAGE_PAGE, with offsets from the start of the image
  UINT32 ControlArea;      // IMAGE_CONTROLs
  UINT32 VariableList;     // list of IMAGE_VARIABLE, with offsets from the start of the list
  UINT32 FormSetLengths;   // IMAGE_FORMSET_LENGTHs up to SpecialControls; entry k - 1 belongs to form-set row k
  UINT32 SpecialControls;  // list of SETUP_SPECIAL_CONTROL_RECORD, with offsets from the start of the list
  UINT32 FormSetList;      // list of consecutive SETUP_FORMSET_ROWs, with offsets from the start of the list
};
static_assert(sizeof(SETUP_DATA_HEADER) == 68 && offsetof(SETUP_DATA_HEADER, ScreenStrings) == 40);

struct SETUP_SCREEN_STRINGS {
  UINT8 Unused[8];
  UINT16 Title;
  UINT16 VersionLine;
};

// Followed by ControlCount UINT32 offsets into the control area. Page 0 is the entry page; forms start at 1.
struct IMAGE_PAGE {
  UINT64 Handle;
  UINT16 FormSet;  // row of the form-set list
  UINT16 FormId;
  UINT16 Reserved1;
  UINT16 Title;
  UINT16 Index;
  UINT16 Parent;
  UINT32 Flags;
  UINT32 Reserved2;
  UINT32 ControlCount;
};
static_assert(sizeof(IMAGE_PAGE) == 32 && offsetof(IMAGE_PAGE, Flags) == 20);

// Starts on a multiple of 8. Followed by the manufacturing default and the standard default, DefaultWidth bytes each,
// and by DefaultCount entries {UINT16 default store id, DefaultWidth bytes}.
struct IMAGE_CONTROL {
  UINT64 Handle;
  UINT32 Variable;
  UINT16 QuestionId;
  UINT16 DevicePathId;
  UINT8 DefaultCount;
  UINT8 Reserved1;
  UINT16 TargetQuestion;
  CONTROL_KIND Kind;
  UINT16 Page;
  UINT16 DestinationPage;
  UINT16 Reserved2;
  UINT32 Flags;
  UINT16 Help;
  UINT16 KeyB;
  UINT16 KeyA;  // the opcodes inside the scopes of the form's earlier statements, their ENDs included
  UINT16 Reserved3;
  UINT64 Opcode;    // from the start of the forms package's header; 0 for none, as in a check record
  INT64 Condition;  // the outermost one: from Opcode (so negative), or from the package when that is 0; 0 for none
  UINT16 DefaultWidthCopy;
  UINT16 DefaultWidth;
  UINT16 Prompt;
  UINT16 Reserved4;
};
static_assert(sizeof(IMAGE_CONTROL) == 64 && offsetof(IMAGE_CONTROL, Kind) == 20);
static_assert(offsetof(IMAGE_CONTROL, Flags) == 28 && offsetof(IMAGE_CONTROL, Opcode) == 40);

constexpr size_t kVariableNameCapacity = 40;  // the terminator included

struct IMAGE_VARIABLE {
  EFI_GUID VendorGuid;
  CHAR16 Name[kVariableNameCapacity];
  UINT32 Attributes;
  UINT32 VarStoreId;
  UINT32 Flags;
  UINT16 VarStoreInfo;
  UINT16 Reserved1;
  UINT64 Handle;
  UINT16 Size;
  UINT8 Reserved2[6];
};
static_assert(sizeof(IMAGE_VARIABLE) == 128 && offsetof(IMAGE_VARIABLE, Size) == 120);

// Row 0 belongs to page 0.
struct SETUP_FORMSET_ROW {
  EFI_GUID FormSetGuid;
  UINT16 Class;
  UINT16 Subclass;

  bool operator==(const SETUP_FORMSET_ROW&) const = default;
};
static_assert(sizeof(SETUP_FORMSET_ROW) == 20);

// A form set whose installed forms package has another length (its header included) is parsed anew.
struct IMAGE_FORMSET_LENGTH {
  UINT32 PackageLength;
  UINT32 Unused;
};

struct SETUP_SPECIAL_CONTROL_RECORD {
  EFI_GUID VendorGuid;
  CHAR16 Paths[40];  // separated by '|'
  UINT8 Flags;
  UINT8 Reserved[3];
  SPECIAL_CONTROL_KIND Kind;
};
static_assert(sizeof(SETUP_SPECIAL_CONTROL_RECORD) == 104 && offsetof(SETUP_SPECIAL_CONTROL_RECORD, Flags) == 96);
