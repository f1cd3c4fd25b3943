// Boot options and driver options are twins: what differs between them, and the order that both keep.
#pragma once

#include "engine/core/options/boot_options.h"
#include "engine/core/variables/variable_index.h"

using OptionOrder = std::vector<UINT16>;

struct OptionFamily {
  const CHAR16* Prefix;
  const CHAR16* OrderName;
  SETUP_VARIABLE_INDEX OrderIndex;
  SETUP_VARIABLE_INDEX CountIndex;
  std::vector<BOOT_OPTION_RECORD>& Options;
  std::vector<BOOT_OPTION_RECORD>& Deleted;  // in setup, and not saved yet
  UINT16& Marker;
  // False after a fast boot, which reads only the first boot option, or when an option variable could not be read.
  bool& RecordsComplete;
  // True once this boot's rebuild stored the order; until then the stored order may lack an active option.
  bool& OrderStored;

  BOOT_OPTION_RECORD* Find(UINT16 number) const;
  // The name of its variable, such as Boot000A.
  std::u16string VariableOf(UINT16 number) const;

  // True for an option with a record and, while the records are incomplete, for a variable not known to be absent.
  bool MayBeOption(UINT16 number) const;

  // Both are empty when there is no order.
  OptionOrder StoredOrder() const;
  OptionOrder CachedOrder() const;

  EFI_STATUS StoreOrder(const OptionOrder& order) const;
  void CacheOrder(const OptionOrder& order) const;
};

extern const OptionFamily kBootFamily;
extern const OptionFamily kDriverFamily;

bool OrderHolds(const OptionOrder& order, UINT16 number);

// Visible options keep their order.
void OrderMoveHiddenLast(const OptionFamily& family, OptionOrder& order);

// Store every option once: the active ones in their stored order, new ones, inactive ones, hidden ones.
// Nothing is stored unless all the option variables were read.
void BootOrderRebuild(bool allRead);
void DriverOrderRebuild(bool allRead);
