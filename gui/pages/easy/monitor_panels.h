// The easy page's temperatures, voltage and fans.
#pragma once

#include "gui/pages/model/page_template.h"

item::Item SensorPanels();
item::Item FanPanels();

// Takes one reading. Every fifth call also adds a sample to the temperature's history.
void SyPageMonitorTick();
// Takes them all, for a page that has just been shown.
void SyPageReadAll();

void SyFanIconsAnimate(bool on);
// Draws the processor's fan curve from gFanProfiles.
void SyMiniFanGraphRefresh();
