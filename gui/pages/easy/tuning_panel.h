// The easy page's system tuning. The choice is the panel's own until SyTuningCommit.
#pragma once

#include "gui/pages/model/page_template.h"

inline constexpr auto kTuningPanel = skin::Style(skin::At(727, 80), skin::Size(297, 230));

item::Item TuningPanel();

// Takes the choice from the settings.
void SyTuningRead();
void SyTuningShow();
