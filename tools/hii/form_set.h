#pragma once

#include <map>
#include <set>

#include "engine/core/forms/setup_data_image.h"
#include "tools/hii/form_items.h"
#include "tools/hii/string_file.h"

namespace tools {

struct FormSet {
  static constexpr UINT16 kFirstUnpinnedString = 3000;
  static constexpr UINT16 kFirstUnpinnedQuestion = 0x4000;

  EFI_GUID FormSetGuid = {};
  Phrase Title = {};
  Phrase Help = {};
  EFI_GUID ClassGuid = EFI_HII_PLATFORM_SETUP_FORMSET_GUID;
  UINT16 Class = 0;
  UINT16 Subclass = 0;
  std::vector<VarStore> Stores = {};
  std::vector<Phrase> OtherStrings = {};  // pinned texts that no opcode shows: messages, the names of values
  Items Forms = {};                       // the first is the root; conditions may stand around forms
};

// What the setup-data image says of a statement, a question or a check.
struct EncodedControl {
  IMAGE_CONTROL Header = {};  // without the variable and the pages, which only the image can number
  Field Storage = {};
  UINT16 DestinationForm = 0;
  Blob FailSafeDefault = {};
  Blob StandardDefault = {};
};

struct EncodedForm {
  UINT16 FormId = 0;
  UINT16 Title = 0;
  std::vector<EncodedControl> Controls = {};
};

struct EncodedFormSet {
  // With English, and a string package for each phrasebook. What a phrasebook lacks stays English, and a live text is
  // in English alone.
  Blob PackageList(const std::map<std::string, Phrasebook>& translations = {}) const;

  SETUP_FORMSET_ROW Row = {};
  Blob FormsPackage = {};
  StringTable Strings = {};
  std::set<UINT16> EnglishOnly = {};
  std::vector<EncodedForm> Forms = {};
};

// Aborts with a message when the description contradicts itself.
EncodedFormSet Encode(const FormSet& formSet);

}  // namespace tools
