// Text attributes: the foreground in the low four bits, the background in the three above.
#pragma once

#include "platform/uefi/types.h"

// Drawing in this attribute leaves the cells their colours; as a fill it is black.
constexpr UINT8 kKeepAttribute = 0x00;

constexpr UINT8 kInkBlack = 0x00;
constexpr UINT8 kInkBlue = 0x01;
constexpr UINT8 kInkCyan = 0x03;
constexpr UINT8 kInkLightGrey = 0x07;
constexpr UINT8 kInkDarkGrey = 0x08;
constexpr UINT8 kInkWhite = 0x0F;
constexpr UINT8 kInkMask = 0x0F;

constexpr UINT8 kPaperBlack = 0x00;
constexpr UINT8 kPaperBlue = 0x10;
constexpr UINT8 kPaperGreen = 0x20;
constexpr UINT8 kPaperRed = 0x40;
constexpr UINT8 kPaperLightGrey = 0x70;
constexpr UINT8 kPaperMask = 0xF0;

constexpr UINT8 kPlainAttribute = kInkLightGrey | kPaperBlack;
constexpr UINT8 kHighlightAttribute = kInkWhite | kPaperBlack;
