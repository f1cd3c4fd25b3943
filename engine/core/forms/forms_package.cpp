#include "engine/core/forms/forms_package.h"

#include "engine/core/hii_strings.h"

namespace {

constexpr size_t kPackageHeaderSize = sizeof(EFI_HII_PACKAGE_HEADER);

}  // namespace

std::unique_ptr<FormsPackage> FormsPackage::Copy(Bytes bytes) {
  if (ReadAt<EFI_HII_PACKAGE_HEADER>(bytes, 0).Type != EFI_HII_PACKAGE_FORMS) return nullptr;
  if (IfrOpcode(bytes.subspan(kPackageHeaderSize)).Code() != IfrOp::FormSet) return nullptr;
  PoolBuffer copy = PoolBuffer::CopyOf(bytes);
  return copy.empty() ? nullptr : std::make_unique<FormsPackage>(std::move(copy));
}

FormsPackage::FormsPackage(PoolBuffer bytes) : mBytes(std::move(bytes)) {
  ReadFormSetLevel();
  IndexConditions();
}

IfrOpcode FormsPackage::OpcodeAt(UINT64 offset) const {
  return offset >= kPackageHeaderSize && offset < mBytes.size() ? IfrOpcode(Contents().subspan(offset)) : IfrOpcode();
}

IfrOpcode FormsPackage::FormSet() const { return OpcodeAt(kPackageHeaderSize); }

const IFR_CONDITION* FormsPackage::ConditionAt(IfrOpcode opcode) const {
  const auto after = std::ranges::upper_bound(mConditionChanges, opcode.Address(), {}, &ConditionChange::From);
  return after == mConditionChanges.begin() ? nullptr : std::prev(after)->Innermost;
}

void FormsPackage::ReadFormSetLevel() {
  mRow.FormSetGuid = FormSet().As<EFI_IFR_FORM_SET>().FormSetGuid;
  FormSet().VisitScope([&](IfrOpcode opcode) {
    if (opcode.IsForm()) mFormIds.push_back(opcode.As<EFI_IFR_FORM>().FormId);
    if (opcode.Code() == IfrOp::Guid) {
      const auto extension = opcode.As<EFI_IFR_GUID_EXTENSION>();
      if (extension.ExtendOpCode == EFI_IFR_EXTEND_OP_CLASS) mRow.Class = extension.Value;
      if (extension.ExtendOpCode == EFI_IFR_EXTEND_OP_SUBCLASS) mRow.Subclass = extension.Value;
    }
    return !opcode.IsForm();
  });
  std::ranges::sort(mFormIds);
}

void FormsPackage::IndexConditions() {
  const IFR_CONDITION* current = nullptr;
  std::vector<const IFR_CONDITION*> outsideScopes;
  const auto change = [&](const UINT8* from, const IFR_CONDITION* innermost) {
    if (std::exchange(current, innermost) != innermost) mConditionChanges.push_back({from, innermost});
  };
  for (IfrOpcode opcode : FormSet().Scope()) {
    if (opcode.Code() == IfrOp::End) {
      change(opcode.Address(), outsideScopes.back());
      outsideScopes.pop_back();
    } else if (opcode.OpensScope()) {
      outsideScopes.push_back(current);
      if (opcode.IsQuestion()) change(opcode.Address() + 1, nullptr);
      if (opcode.IsCondition()) {
        change(opcode.Address(), mConditions.emplace_back(new IFR_CONDITION{opcode, current}).get());
      }
    }
  }
}

std::unique_ptr<FormsPackage> FormSetGetFormsPackage(EFI_HII_HANDLE handle) {
  PoolBuffer list;
  Ignore(ReadSized(list, [&](UINTN* size, void* buffer) {
    return gHiiDatabase->ExportPackageLists(gHiiDatabase, handle, size, buffer);
  }));
  for (size_t offset = sizeof(EFI_HII_PACKAGE_LIST_HEADER);;) {
    const auto header = ReadAt<EFI_HII_PACKAGE_HEADER>(list, offset);
    if (header.Type == EFI_HII_PACKAGE_END || header.Length < sizeof(header) || offset + header.Length > list.size()) {
      return nullptr;
    }
    if (header.Type == EFI_HII_PACKAGE_FORMS) return FormsPackage::Copy(list.Span().subspan(offset, header.Length));
    offset += header.Length;
  }
}
