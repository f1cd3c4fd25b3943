#pragma once

// Builds the fans' profiles from the variables, and publishes them.
void FanTableInit();
