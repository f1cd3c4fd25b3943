// The operators whose result depends on nothing but their operands.
#pragma once

#include "engine/core/forms/expression.h"

// How many values the opcode takes from the stack; 0 when it is not one of these operators.
size_t OperatorArity(IfrOp code);

// `operands` are in the order in which they were pushed.
ExpressionResult OperatorApply(IfrOpcode opcode, std::span<const EXPRESSION_VALUE> operands);

// Negative, zero or positive; none when the two cannot be compared.
std::optional<int> ExprCompareValues(const EXPRESSION_VALUE& left, const EXPRESSION_VALUE& right);
