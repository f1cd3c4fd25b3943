#pragma once

#include <string>
#include <variant>
#include <vector>

#include "gui/toolkit/value_format.h"

// What kind of question data an item gets.
enum ITEM_KIND : UINT32 {
  ITEM_KIND_NONE = 0,
  ITEM_KIND_NUMBER_FIELD = 111,  // a number field that a page made; its data is a NumberRange
  QUESTION_DATA_STRING_LIMITS = 201,
  QUESTION_DATA_OPTIONS = 202,
  QUESTION_DATA_OPTION = 203,
  QUESTION_DATA_SIGNED_RANGE8 = 204,
  QUESTION_DATA_SIGNED_RANGE16 = 205,
  QUESTION_DATA_SIGNED_RANGE32 = 206,
  QUESTION_DATA_SIGNED_RANGE64 = 207,
  QUESTION_DATA_RANGE8 = 208,
  QUESTION_DATA_RANGE16 = 209,
  QUESTION_DATA_RANGE32 = 210,
  QUESTION_DATA_RANGE64 = 211,
};

struct StringLimits {
  UINT16 MinimumLength = 0;
  UINT16 MaximumLength = 0;
};

struct OptionText {
  std::u16string Text;
};

struct OptionTexts {
  std::vector<std::u16string> Options;
  std::u16string Caption = {};  // empty for the engine's questions
};

// With a signed base the limits are widened with their sign: compare them as INT64.
struct NumberRange {
  UINT64 Minimum = 0;
  UINT64 Maximum = 0;
  UINT64 Step = 0;
  NumberBase Base = NumberBase::SignedDecimal;
};

// The limits or the options of the question that a widget shows.
using QuestionData = std::variant<std::monostate, StringLimits, OptionText, OptionTexts, NumberRange>;
