#include "gui/pages/model/item_values.h"

#include <algorithm>

#include "engine/core/forms/conditions.h"
#include "engine/core/forms/list_controls.h"
#include "engine/core/forms/questions.h"
#include "engine/core/hii_strings.h"
#include "engine/core/variables/variable_cache.h"
#include "gui/pages/model/page_tree.h"

namespace {

using Options = std::vector<CONTROL_OPTION>;

std::u16string TextOf(EFI_HII_HANDLE list, UINT16 id) {
  return list && id != 0 && id != kNoString ? GetHiiString(list, id) : u"";
}

const ListInstance* InstanceOf(const PAGE_ITEM_NODE& node) {
  return node.Instance || !node.Parent ? node.Instance.get() : node.Parent->Instance.get();
}

std::optional<size_t> IndexOfValue(const Options& options, UINT64 value) {
  const auto found = std::ranges::find(options, value, &CONTROL_OPTION::Value);
  return found == options.end() ? std::nullopt : std::optional<size_t>(found - options.begin());
}

std::optional<size_t> DefaultIndex(const SETUP_CONTROL_RECORD& control, const Options& options) {
  UINT64 value = 0;
  if (control.StandardDefault.empty() || control.Width > sizeof(value) ||
      EFI_ERROR(VarCacheReadField(control.Variable, control.Offset, control.Width, &value, true))) {
    return std::nullopt;
  }
  return IndexOfValue(options, value);
}

// Its default if that is an option, else its smallest one.
size_t RepairOneOf(const SETUP_CONTROL_RECORD& control, const Options& options) {
  const std::optional<size_t> standard = DefaultIndex(control, options);
  if (standard && !EFI_ERROR(ControlWriteNumber(control, options[*standard].Value))) return *standard;
  const auto smallest = std::ranges::min_element(options, {}, &CONTROL_OPTION::Value);
  Ignore(ControlWriteNumber(control, smallest->Value));  // shown all the same: there is nothing better to show
  return smallest - options.begin();
}

WidgetValue OneOfValue(const SETUP_CONTROL_RECORD& control) {
  if (ControlEvaluateCondition(control) == CONDITION_SUPPRESS) return {};
  const Options options = IfrGetOptionList(control).Options;
  if (options.empty()) return {};

  const UINT32 variable = control.Variable;
  if (variable == SETUP_VAR_DELETE_BOOT_OPTION || variable == SETUP_VAR_DELETE_DRIVER_OPTION) {
    return WidgetValue::FromNumber(0);
  }
  if (const auto index = IndexOfValue(options, ControlReadNumber(control))) return WidgetValue::FromNumber(*index);
  const bool isOrder = variable == SETUP_VAR_BOOT_ORDER || variable == SETUP_VAR_DRIVER_ORDER;
  return WidgetValue::FromNumber(isOrder ? 0 : RepairOneOf(control, options));
}

WidgetValue TimeValue(const SETUP_CONTROL_RECORD& control) {
  EFI_TIME time{};
  return EFI_ERROR(ControlReadDateTime(control, time)) ? WidgetValue() : WidgetValue::FromTime(time);
}

WidgetValue QuestionValue(const SETUP_CONTROL_RECORD& control) {
  switch (control.Kind) {
    case CONTROL_KIND_TEXT: return WidgetValue::FromText(TextOf(control.Handle, IfrGetTextTwoId(control.Opcode)));
    case CONTROL_KIND_DATE:
    case CONTROL_KIND_TIME: return TimeValue(control);
    case CONTROL_KIND_CHECKBOX:
    case CONTROL_KIND_NUMERIC: return WidgetValue::FromNumber(ControlReadNumber(control));
    case CONTROL_KIND_STRING: return WidgetValue::FromText(ControlReadText(control));
    case CONTROL_KIND_ONE_OF: return OneOfValue(control);
    default: return {};
  }
}

OptionTexts OptionTextsOf(const SETUP_CONTROL_RECORD& control) {
  const CONTROL_OPTION_LIST list = IfrGetOptionList(control);
  OptionTexts texts;
  for (const CONTROL_OPTION& option : list.Options) texts.Options.push_back(TextOf(list.Handle, option.Text));
  return texts;
}

NumberRange RangeOf(const SETUP_CONTROL_RECORD& control, VALUE_FORMAT format) {
  const auto widened = [format](UINT64 limit) { return ReadNumberByFormat(WidgetValue::FromNumber(limit), format); };
  return {widened(IfrGetMinimum(control.Opcode)), widened(IfrGetMaximum(control.Opcode)), IfrGetStep(control.Opcode),
          ControlNumberBase(control)};
}

}  // namespace

NumberBase ControlNumberBase(const SETUP_CONTROL_RECORD& control) {
  constexpr UINT8 kDisplayBits = 0x30;
  if (control.Opcode.Code() != IfrOp::Numeric) return NumberBase::Hexadecimal;
  const UINT8 display = IfrGetKindFlags(control.Opcode) & kDisplayBits;
  return display == kDisplayBits ? NumberBase::UnsignedDecimal : static_cast<NumberBase>(display);
}

std::u16string PageNodePromptText(const PAGE_ITEM_NODE& node) {
  const ListInstance* instance = InstanceOf(node);
  return instance && instance->Prompt ? *instance->Prompt : TextOf(node.Control->Handle, node.Control->Prompt);
}

std::u16string PageNodeHelpText(const PAGE_ITEM_NODE& node) {
  const ListInstance* instance = InstanceOf(node);
  return instance && instance->Help ? *instance->Help : TextOf(node.Control->Handle, node.Control->Help);
}

WidgetValue PageNodeGetValue(const PAGE_ITEM_NODE& node) {
  if (node.GetValue) return node.GetValue();
  switch (node.Class) {
    case ITEM_CLASS_PROMPT: return WidgetValue::FromText(PageNodePromptText(node));
    case ITEM_CLASS_HELP: return WidgetValue::FromText(PageNodeHelpText(node));
    case ITEM_CLASS_VALUE: return QuestionValue(*node.Control);
    default: return {};
  }
}

QuestionData PageNodeGetQuestionInfo(const PAGE_ITEM_NODE& node) {
  if (node.GetQuestionData) return node.GetQuestionData();
  if (node.Class != ITEM_CLASS_VALUE) return {};
  const SETUP_CONTROL_RECORD& control = *node.Control;
  switch (control.Kind) {
    case CONTROL_KIND_ONE_OF: return OptionTextsOf(control);
    case CONTROL_KIND_NUMERIC: return RangeOf(control, node.Format);
    case CONTROL_KIND_STRING:
      return StringLimits{static_cast<UINT16>(IfrGetMinimum(control.Opcode)),
                          static_cast<UINT16>(IfrGetMaximum(control.Opcode))};
    default: return {};
  }
}

ITEM_STATE PageNodeEvalCondition(const PAGE_ITEM_NODE& node) {
  if (node.GetState) return node.GetState();
  if (!node.Control) return ITEM_STATE_NORMAL;
  // Its form set has left.
  if (!node.Control->Handle) return ITEM_STATE_HIDDEN;
  switch (ControlEvaluateCondition(*node.Control)) {
    case CONDITION_SUPPRESS: return ITEM_STATE_HIDDEN;
    case CONDITION_GRAYOUT: return ITEM_STATE_INACTIVE;
    default: break;
  }
  return node.Class != ITEM_CLASS_PLAIN && node.Control->IsReadOnly() ? ITEM_STATE_INACTIVE : ITEM_STATE_NORMAL;
}

bool PageNodeIsClickable(const PAGE_ITEM_NODE& node) {
  if (node.Class != ITEM_CLASS_PLAIN && node.Control && node.Control->IsReadOnly()) return false;
  const auto saysClickable = [](const WIDGET_ATTRIBUTE& row) { return row.Id == ATTR_CLICKABLE.Id; };
  if (std::ranges::any_of(node.Key.Rows(), saysClickable)) return *SkinBuildAttributeList(node).Get(ATTR_CLICKABLE);
  switch (node.WidgetType) {
    case WIDGET_TYPE_TEXT_BUTTON:
    case WIDGET_TYPE_SWITCH:
    case WIDGET_TYPE_DROP_DOWN_LIST:
    case WIDGET_TYPE_EDIT_BOX:
    case WIDGET_TYPE_COMBO_BOX:
    case WIDGET_TYPE_DROP_DOWN_OPTION:
    case WIDGET_TYPE_CLOCK:
    case WIDGET_TYPE_IMAGE_BUTTON:
    case WIDGET_TYPE_TEXT_BUTTON_WITH_ICON:
    case WIDGET_TYPE_TREE_NODE: return true;
    default: return false;
  }
}
