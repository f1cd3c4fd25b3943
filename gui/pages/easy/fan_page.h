#pragma once

void FanPageHotKeyF6();
