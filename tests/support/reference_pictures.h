// What holds the look of a screen: a picture of it in tests/pictures, compared pixel for pixel. A missing or different
// picture fails, and the new one is left under the same name in the build folder's pictures/, whose path the failure
// gives; a screen changed on purpose is renewed by copying that picture over the old one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/picture.h"
#include "host/text_console.h"

testing::AssertionResult LooksAsBefore(const host::Picture& screen, const std::string& name);
// The text console as its characters and, below them, each cell's attribute in two hex digits.
testing::AssertionResult LooksAsBefore(const host::TextConsole& console, const std::string& name);
