#include "engine/core/forms/form_set_parser.h"

#include "engine/core/forms/control_reader.h"
#include "engine/core/forms/form_tree.h"
#include "engine/core/forms/refresh_events.h"
#include "engine/core/forms/setup_data.h"
#include "engine/core/forms/tables.h"
#include "engine/core/forms/varstores.h"
#include "engine/core/upper_layers.h"

namespace {

// A page before it has its place in the tables.
struct ParsedForm {
  SETUP_PAGE_RECORD Page;
  std::vector<SETUP_CONTROL_RECORD> Controls;
};

bool HasValueExpressions(IfrOpcode opcode) {
  return opcode.IsQuestion() &&
         (opcode.FindInScope(IfrOp::Map) || opcode.FindInScope(IfrOp::Read) || opcode.FindInScope(IfrOp::Write));
}

UINT16 CountOpcodesInScope(IfrOpcode opcode) {
  UINT16 count = opcode.OpensScope() ? 1 : 0;  // the END
  for ([[maybe_unused]] IfrOpcode inner : opcode.Scope()) ++count;
  return count;
}

class FormReader {
 public:
  FormReader(EFI_HII_HANDLE handle, const FormsPackage& package, VarStoreMap& varStores)
      : mPackage(package), mVarStores(varStores) {
    mForm.Page.Handle = handle;
    mForm.Page.FormSet = FormSetRowFindOrAdd(package.Row());
  }

  ParsedForm Read(IfrOpcode form) && {
    mForm.Page.FormId = form.As<EFI_IFR_FORM>().FormId;
    mForm.Page.Title = IfrGetTitleId(form);
    if (form.Code() == IfrOp::FormMap) ReadMethods(form);
    form.VisitScope([this](IfrOpcode opcode) { return Visit(opcode); });
    return std::move(mForm);
  }

 private:
  void ReadMethods(IfrOpcode formMap) {
    using Method = EFI_IFR_FORM_MAP_METHOD;
    mForm.Page.Title = formMap.As<Method>(sizeof(UINT16)).Title;
    for (size_t at = sizeof(UINT16); formMap.Operands(at).size() >= sizeof(Method); at += sizeof(Method)) {
      if (formMap.As<Method>(at).Method != EFI_HII_STANDARD_FORM_GUID) continue;
      mForm.Page.Title = formMap.As<Method>(at).Title;
      mForm.Page.Flags |= kPageStandardMap;
      return;
    }
  }

  bool Visit(IfrOpcode opcode) {
    if (opcode.Code() == IfrOp::Locked) mLocked = true;
    if (opcode.Code() == IfrOp::ModalTag) mForm.Page.Flags |= kPageModal;
    mVarStores.Add(opcode);

    const CONTROL_KIND kind = ControlKindForOpcode(opcode);
    if (kind == CONTROL_KIND_NONE) return true;
    AddControl(opcode);
    if (kind == CONTROL_KIND_SUBTITLE && opcode.Next().Code() != IfrOp::End) return true;
    if (opcode.IsQuestion()) AddChecks(opcode);
    mOpcodesInScopes += CountOpcodesInScope(opcode);
    return false;
  }

  void AddControl(IfrOpcode opcode) {
    SETUP_CONTROL_RECORD control = ControlRead(mForm.Page.Handle, opcode, mPackage.ConditionAt(opcode));
    if (control.IsCheck() && !opcode.OpensScope()) return;
    control.KeyA = mOpcodesInScopes;
    if (mLocked) control.Flags |= kControlReadOnly;
    if ((mForm.Page.Flags & kPageStandardMap) && HasValueExpressions(opcode)) control.Flags |= kControlValueExpressions;
    if (control.Width != 0) mVarStores.Bind(control);
    mForm.Controls.push_back(std::move(control));
  }

  void AddChecks(IfrOpcode question) {
    for (IfrOpcode inner : question.Scope()) {
      if (inner.Code() == IfrOp::InconsistentIf || inner.Code() == IfrOp::NoSubmitIf) AddControl(inner);
    }
  }

  const FormsPackage& mPackage;
  VarStoreMap& mVarStores;
  ParsedForm mForm;
  bool mLocked = false;
  UINT16 mOpcodesInScopes = 0;
};

// The root form of a form set that the image does not know stands for the whole set.
EFI_STATUS PresentAsNewFormSet(SETUP_PAGE_RECORD& root, IfrOpcode formSet) {
  const EFI_GUID& guid = root.FormSetGuid();
  const bool isHealth = guid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID;
  const bool isListed = !isHealth && guid != EFI_HII_USER_CREDENTIAL_FORMSET_GUID;
  root.Title = IfrGetTitleId(formSet);
  if (!gSendFormHandles.empty()) {
    const bool isWanted = gSendFormFormSetGuid ? guid == *gSendFormFormSetGuid : isListed;
    if (!isWanted) root.Flags |= kPageNotTopLevel;
    return EFI_SUCCESS;
  }
  root.Flags |= kPageNotTopLevel;
  if (isListed) {
    root.Flags |= kPageAttached;
    root.Parent = gDefaultParentPage;
  }
  return isHealth ? EFI_ABORTED : EFI_SUCCESS;
}

// Gives each form its page index; kNoPage leaves it out.
void ChoosePlaces(std::span<ParsedForm> forms) {
  std::vector<const SETUP_PAGE_RECORD*> pending;
  for (const auto& page : gSetupPageList) {
    if (page->PendingRemoval) pending.push_back(page.get());
  }
  const bool isUpdate = !pending.empty();
  size_t nextFree = gSetupPageList.size();
  for (ParsedForm& form : forms) {
    const auto old = std::ranges::find(pending, form.Page.FormId, &SETUP_PAGE_RECORD::FormId);
    if (old != pending.end() && (*old)->Controls.size() == form.Controls.size()) {
      form.Page.Index = (*old)->Index;
      pending.erase(old);
    } else if ((isUpdate && old == pending.end()) || nextFree >= kNoPage) {
      form.Page.Index = kNoPage;
    } else {
      form.Page.Index = static_cast<UINT16>(nextFree++);
    }
  }
}

void LinkPages(std::span<ParsedForm> forms, const FormTree& tree) {
  const auto pageOr = [&](size_t form, UINT16 fallback) {
    return forms[form].Page.Index != kNoPage ? forms[form].Page.Index : fallback;
  };
  for (size_t position = 0; position < forms.size(); ++position) {
    SETUP_PAGE_RECORD& page = forms[position].Page;
    if (position > 0) page.Parent = pageOr(tree.Parent(position), pageOr(0, 0));
    for (SETUP_CONTROL_RECORD& control : forms[position].Controls) {
      control.Page = page.Index;
      if (!control.IsRef()) continue;
      // A REF that leads nowhere stays on its page, so that its driver is still called.
      const size_t target = tree.Find(control.Opcode.As<EFI_IFR_REF>().FormId).value_or(position);
      control.DestinationPage = pageOr(target, page.Index);
    }
  }
}

void Install(ParsedForm& form) {
  SETUP_PAGE_RECORD* page = PageGetRecord(form.Page.Index);
  if (page) {
    form.Page.Controls = std::move(page->Controls);
    for (size_t i = 0; i < form.Controls.size(); ++i) *form.Page.Controls[i] = std::move(form.Controls[i]);
    *page = std::move(form.Page);
  } else {
    for (auto& control : form.Controls) form.Page.Controls.push_back(ControlAreaAppend(std::move(control)));
    page = &PageAppend(std::move(form.Page));
  }
  for (const SETUP_CONTROL_RECORD* control : page->Controls) RefreshEventRegister(*control);
}

bool IsMeantForSetup(IfrOpcode formSet) {
  const EFI_GUID classGuid = formSet.As<EFI_IFR_FORM_SET>().ClassGuid;
  return classGuid == EFI_HII_PLATFORM_SETUP_FORMSET_GUID || classGuid == EFI_HII_DRIVER_HEALTH_FORMSET_GUID;
}

bool LacksMethod(IfrOpcode form) {
  return form.Code() == IfrOp::FormMap && form.Operands(sizeof(UINT16)).size() < sizeof(EFI_IFR_FORM_MAP_METHOD);
}

}  // namespace

EFI_STATUS FormSetParse(EFI_HII_HANDLE handle, const FormsPackage& package) {
  if (!IsMeantForSetup(package.FormSet())) return EFI_ABORTED;

  EFI_STATUS status = EFI_SUCCESS;
  VarStoreMap varStores(handle, package.Row().FormSetGuid);
  std::vector<IfrOpcode> formOpcodes;
  std::vector<ParsedForm> forms;
  package.FormSet().VisitScope([&](IfrOpcode opcode) {
    if (LacksMethod(opcode)) status = EFI_INVALID_PARAMETER;
    if (EFI_ERROR(status)) return false;
    varStores.Add(opcode);
    if (!opcode.IsForm()) return true;
    formOpcodes.push_back(opcode);
    forms.push_back(FormReader(handle, package, varStores).Read(opcode));
    return false;
  });
  if (forms.empty()) return status;

  ChoosePlaces(forms);
  LinkPages(forms, FormTree(formOpcodes));
  SETUP_PAGE_RECORD& root = forms.front().Page;
  if (!SetupDataHasPagesOf(package.Row().FormSetGuid)) {
    const EFI_STATUS presented = PresentAsNewFormSet(root, package.FormSet());
    if (!EFI_ERROR(status)) status = presented;
  }
  if (root.Index != kNoPage) EntryPageAppend(root);
  for (ParsedForm& form : forms) {
    if (form.Page.Index != kNoPage) Install(form);
  }
  return status;
}
