// Which form of a form set hangs under which. Forms are named by their position in the form set; the first is the root.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/forms/ifr_opcode.h"

class FormTree {
 public:
  explicit FormTree(std::span<const IfrOpcode> forms);

  std::optional<size_t> Find(UINT16 formId) const;
  // The form that holds the last REF to this one, else the root. Following the parents always leads to the root.
  size_t Parent(size_t form) const { return mParents[form]; }

 private:
  void BreakCycles();

  std::vector<std::pair<UINT16, size_t>> mFormsById;
  std::vector<size_t> mParents;
};
