#pragma once

#include <functional>

// For a widget that is part of another: it takes the activation in place of the owner.
using CClickForwarder = std::function<void()>;
