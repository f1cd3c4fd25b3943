#include "engine/core/forms/form_tree.h"

namespace {

constexpr size_t kRoot = 0;

}  // namespace

FormTree::FormTree(std::span<const IfrOpcode> forms) : mParents(forms.size(), kRoot) {
  for (size_t form = 0; form < forms.size(); ++form) mFormsById.emplace_back(forms[form].As<UINT16>(), form);
  std::ranges::sort(mFormsById);

  for (size_t form = 0; form < forms.size(); ++form) {
    for (IfrOpcode opcode : forms[form].Scope()) {
      if (opcode.Code() != IfrOp::Ref) continue;
      const auto target = Find(opcode.As<EFI_IFR_REF>().FormId);
      if (target && *target != kRoot && *target != form) mParents[*target] = form;
    }
  }
  BreakCycles();
}

std::optional<size_t> FormTree::Find(UINT16 formId) const {
  const auto found = std::ranges::lower_bound(mFormsById, std::pair(formId, kRoot));
  if (found == mFormsById.end() || found->first != formId) return std::nullopt;
  return found->second;
}

void FormTree::BreakCycles() {
  std::vector<size_t> lastWalk(mParents.size(), kRoot);
  for (size_t start = 1; start < mParents.size(); ++start) {
    // The forms before `start` are already known to lead to the root.
    size_t form = start;
    while (form >= start && lastWalk[form] != start) {
      lastWalk[form] = start;
      form = mParents[form];
    }
    if (form >= start) mParents[start] = kRoot;
  }
}
