// The internal forms representation: the opcodes in which drivers describe their forms.
#pragma once

#include "platform/uefi/types.h"

enum class IfrOp : UINT8 {
  None = 0x00,
  Form = 0x01,
  Subtitle = 0x02,
  Text = 0x03,
  OneOf = 0x05,
  Checkbox = 0x06,
  Numeric = 0x07,
  Password = 0x08,
  OneOfOption = 0x09,
  SuppressIf = 0x0A,
  Locked = 0x0B,
  Action = 0x0C,
  ResetButton = 0x0D,
  FormSet = 0x0E,
  Ref = 0x0F,
  NoSubmitIf = 0x10,
  InconsistentIf = 0x11,
  EqIdVal = 0x12,
  EqIdId = 0x13,
  EqIdValList = 0x14,
  And = 0x15,
  Or = 0x16,
  Not = 0x17,
  Rule = 0x18,
  GrayOutIf = 0x19,
  Date = 0x1A,
  Time = 0x1B,
  String = 0x1C,
  Refresh = 0x1D,
  DisableIf = 0x1E,
  ToLower = 0x20,
  ToUpper = 0x21,
  Map = 0x22,
  OrderedList = 0x23,
  VarStore = 0x24,
  VarStoreNameValue = 0x25,
  VarStoreEfi = 0x26,
  VarStoreDevice = 0x27,
  Version = 0x28,
  End = 0x29,
  Match = 0x2A,
  Get = 0x2B,
  Set = 0x2C,
  Read = 0x2D,
  Write = 0x2E,
  Equal = 0x2F,
  NotEqual = 0x30,
  GreaterThan = 0x31,
  GreaterEqual = 0x32,
  LessThan = 0x33,
  LessEqual = 0x34,
  BitwiseAnd = 0x35,
  BitwiseOr = 0x36,
  BitwiseNot = 0x37,
  ShiftLeft = 0x38,
  ShiftRight = 0x39,
  Add = 0x3A,
  Subtract = 0x3B,
  Multiply = 0x3C,
  Divide = 0x3D,
  Modulo = 0x3E,
  RuleRef = 0x3F,
  QuestionRef1 = 0x40,
  QuestionRef2 = 0x41,
  Uint8 = 0x42,
  Uint16 = 0x43,
  Uint32 = 0x44,
  Uint64 = 0x45,
  True = 0x46,
  False = 0x47,
  ToUint = 0x48,
  ToString = 0x49,
  ToBoolean = 0x4A,
  Mid = 0x4B,
  Find = 0x4C,
  Token = 0x4D,
  StringRef1 = 0x4E,
  StringRef2 = 0x4F,
  Conditional = 0x50,
  QuestionRef3 = 0x51,
  Zero = 0x52,
  One = 0x53,
  Ones = 0x54,
  Undefined = 0x55,
  Length = 0x56,
  Dup = 0x57,
  This = 0x58,
  Span = 0x59,
  Value = 0x5A,
  Default = 0x5B,
  DefaultStore = 0x5C,
  FormMap = 0x5D,
  Catenate = 0x5E,
  Guid = 0x5F,
  ModalTag = 0x61,
  RefreshId = 0x62,
};

// The second byte of every opcode.
constexpr UINT8 EFI_IFR_LENGTH_MASK = 0x7F;
constexpr UINT8 EFI_IFR_OPENS_SCOPE = 0x80;

// Value types.
constexpr UINT8 EFI_IFR_TYPE_NUM_SIZE_8 = 0x00;
constexpr UINT8 EFI_IFR_TYPE_NUM_SIZE_16 = 0x01;
constexpr UINT8 EFI_IFR_TYPE_NUM_SIZE_32 = 0x02;
constexpr UINT8 EFI_IFR_TYPE_NUM_SIZE_64 = 0x03;
constexpr UINT8 EFI_IFR_TYPE_BOOLEAN = 0x04;
constexpr UINT8 EFI_IFR_TYPE_TIME = 0x05;
constexpr UINT8 EFI_IFR_TYPE_DATE = 0x06;
constexpr UINT8 EFI_IFR_TYPE_STRING = 0x07;
constexpr UINT8 EFI_IFR_TYPE_OTHER = 0x08;
constexpr UINT8 EFI_IFR_TYPE_UNDEFINED = 0x09;
constexpr UINT8 EFI_IFR_TYPE_BUFFER = 0x0B;
constexpr UINT8 EFI_IFR_TYPE_REF = 0x0C;

// Question flags.
constexpr UINT8 EFI_IFR_FLAG_READ_ONLY = 0x01;
constexpr UINT8 EFI_IFR_FLAG_CALLBACK = 0x04;
constexpr UINT8 EFI_IFR_FLAG_RESET_REQUIRED = 0x10;

// Flags of NUMERIC and ONE_OF.
constexpr UINT8 EFI_IFR_NUMERIC_SIZE = 0x03;  // one of the four EFI_IFR_TYPE_NUM_SIZE values
constexpr UINT8 EFI_IFR_DISPLAY = 0x30;
constexpr UINT8 EFI_IFR_DISPLAY_INT_DEC = 0x00;
constexpr UINT8 EFI_IFR_DISPLAY_UINT_DEC = 0x10;
constexpr UINT8 EFI_IFR_DISPLAY_UINT_HEX = 0x20;

constexpr UINT8 EFI_IFR_CHECKBOX_DEFAULT = 0x01;
constexpr UINT8 EFI_IFR_CHECKBOX_DEFAULT_MFG = 0x02;
constexpr UINT8 EFI_IFR_OPTION_DEFAULT = 0x10;
constexpr UINT8 EFI_IFR_OPTION_DEFAULT_MFG = 0x20;

// Flags of DATE and TIME: where the value is kept.
constexpr UINT8 EFI_IFR_CLOCK_STORAGE = 0x30;
constexpr UINT8 EFI_IFR_CLOCK_STORAGE_NORMAL = 0x00;
constexpr UINT8 EFI_IFR_CLOCK_STORAGE_TIME = 0x10;
constexpr UINT8 EFI_IFR_CLOCK_STORAGE_WAKEUP = 0x20;

constexpr UINT8 EFI_IFR_FIND_CASE_INSENSITIVE = 0x01;
constexpr UINT8 EFI_IFR_SPAN_FIRST_NON_MATCHING = 0x01;

// Formats of TO_STRING.
constexpr UINT8 EFI_IFR_STRING_UNSIGNED_DEC = 0;
constexpr UINT8 EFI_IFR_STRING_SIGNED_DEC = 1;
constexpr UINT8 EFI_IFR_STRING_LOWERCASE_HEX = 2;
constexpr UINT8 EFI_IFR_STRING_UPPERCASE_HEX = 3;

// Extended opcodes of GUID.
constexpr UINT8 EFI_IFR_EXTEND_OP_CLASS = 3;
constexpr UINT8 EFI_IFR_EXTEND_OP_SUBCLASS = 4;

constexpr UINT16 EFI_HII_DEFAULT_CLASS_STANDARD = 0;
constexpr UINT16 EFI_HII_DEFAULT_CLASS_MANUFACTURING = 1;

constexpr EFI_GUID EFI_HII_PLATFORM_SETUP_FORMSET_GUID = Guid("93039971-8545-4B04-B45E-32EB8326040E");
constexpr EFI_GUID EFI_HII_DRIVER_HEALTH_FORMSET_GUID = Guid("F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3");
constexpr EFI_GUID EFI_HII_USER_CREDENTIAL_FORMSET_GUID = Guid("337F4407-5AEE-4B83-B2A7-4EADCA3088CD");
constexpr EFI_GUID EFI_HII_STANDARD_FORM_GUID = Guid("3BD2F4EC-E524-46E4-A9D8-510117425562");

#pragma pack(push, 1)

struct EFI_HII_TIME {
  UINT8 Hour, Minute, Second;
};

struct EFI_HII_DATE {
  UINT16 Year;
  UINT8 Month, Day;
};

struct EFI_HII_REF {
  UINT16 QuestionId;
  UINT16 FormId;
  EFI_GUID FormSetGuid;
  UINT16 DevicePath;
};

union EFI_IFR_TYPE_VALUE {
  UINT8 Buffer[22];  // first, so that `{}` clears all of the value
  UINT8 U8;
  UINT16 U16;
  UINT32 U32;
  UINT64 U64;
  EFI_HII_TIME Time;
  EFI_HII_DATE Date;
  UINT16 String;
  EFI_HII_REF Ref;
};
static_assert(sizeof(EFI_IFR_TYPE_VALUE) == 22);

// The structures below are the operands of an opcode: what follows its two header bytes.

struct EFI_IFR_FORM_SET {
  EFI_GUID FormSetGuid;
  UINT16 Title, Help;
  UINT8 ClassGuidCount;
  EFI_GUID ClassGuid;
};

struct EFI_IFR_FORM {
  UINT16 FormId, Title;
};

// FORM_MAP is a form id followed by these.
struct EFI_IFR_FORM_MAP_METHOD {
  UINT16 Title;
  EFI_GUID Method;
};

struct EFI_IFR_STATEMENT {
  UINT16 Prompt, Help;
};

struct EFI_IFR_TEXT {
  UINT16 Prompt, Help, TextTwo;
};

struct EFI_IFR_RESET_BUTTON {
  UINT16 Prompt, Help, DefaultId;
};

struct EFI_IFR_QUESTION {
  UINT16 Prompt, Help, QuestionId, VarStoreId;
  UINT16 VarStoreInfo;  // a byte offset; in a name/value varstore, the string id of the name
  UINT8 Flags;
};
static_assert(sizeof(EFI_IFR_QUESTION) == 11);

// CHECKBOX, DATE and TIME; also NUMERIC and ONE_OF, where minimum, maximum and step follow.
struct EFI_IFR_FLAGGED_QUESTION {
  EFI_IFR_QUESTION Question;
  UINT8 Flags;
};

struct EFI_IFR_PASSWORD {
  EFI_IFR_QUESTION Question;
  UINT16 MinSize, MaxSize;
};

struct EFI_IFR_STRING {
  EFI_IFR_QUESTION Question;
  UINT8 MinSize, MaxSize, Flags;
};

struct EFI_IFR_ORDERED_LIST {
  EFI_IFR_QUESTION Question;
  UINT8 MaxContainers, Flags;
};

struct EFI_IFR_ACTION {
  EFI_IFR_QUESTION Question;
  UINT16 QuestionConfig;  // optional
};

// A REF may end after any of these fields.
struct EFI_IFR_REF {
  EFI_IFR_QUESTION Question;
  UINT16 FormId, QuestionId;
  EFI_GUID FormSetGuid;
  UINT16 DevicePath;
};
static_assert(sizeof(EFI_IFR_REF) == 33);

struct EFI_IFR_ONE_OF_OPTION {
  UINT16 Option;
  UINT8 Flags, Type;
  // The value follows.
};

struct EFI_IFR_DEFAULT {
  UINT16 DefaultId;
  UINT8 Type;
  // The value follows.
};

struct EFI_IFR_VARSTORE {
  EFI_GUID VendorGuid;
  UINT16 VarStoreId, Size;
  // The ASCII name follows.
};

struct EFI_IFR_VARSTORE_EFI {
  UINT16 VarStoreId;
  EFI_GUID VendorGuid;
  UINT32 Attributes;
  UINT16 Size;
  // The ASCII name follows.
};
static_assert(sizeof(EFI_IFR_VARSTORE_EFI) == 24);

struct EFI_IFR_VARSTORE_NAME_VALUE {
  UINT16 VarStoreId;
  EFI_GUID VendorGuid;
};

struct EFI_IFR_GUID_EXTENSION {
  EFI_GUID Owner;
  UINT8 ExtendOpCode;
  UINT16 Value;
};

struct EFI_IFR_EQ_ID_VAL {
  UINT16 QuestionId, Value;
};

struct EFI_IFR_EQ_ID_ID {
  UINT16 QuestionId1, QuestionId2;
};

struct EFI_IFR_EQ_ID_VAL_LIST {
  UINT16 QuestionId, ListLength;
  UINT16 FirstValue;  // the others follow
};

// GET and SET.
struct EFI_IFR_STORAGE_ACCESS {
  UINT16 VarStoreId, VarStoreInfo;
  UINT8 Type;
};

// Both fields are optional.
struct EFI_IFR_QUESTION_REF3 {
  UINT16 DevicePath;
  EFI_GUID FormSetGuid;
};

#pragma pack(pop)
