// Where the frames of a page lie, and where the controls put their values.
#pragma once

#include <array>

#include "engine/text/dialogs/control.h"

struct FRAME_LAYOUT_ROW {
  FRAME_TYPE Type;
  UINT8 Width;
  UINT8 Height;
  UINT8 Top;
  UINT8 Left;
  UINT8 Foreground;
  UINT8 Background;
};

constexpr size_t kFrameCount = 6;
using FrameLayout = std::array<FRAME_LAYOUT_ROW, kFrameCount>;

extern const FrameLayout* gFrameLayout;
// From a control's left edge to its value.
extern UINTN gTuiPromptColumnWidth;
constexpr UINTN gTuiPromptInset = 2;

const FRAME_LAYOUT_ROW& FrameLayoutRow(FRAME_TYPE type);

// Lays the text interface out for the console's current mode.
void TuiLayoutApplyColumns();
