/*
 * Plain enumerations and bit masks for the viewer's settings and current activity, with no logic.
 * Options and states are single bits combined into 16-bit masks; both use bits 0 to 9, so a new
 * flag starts at bit 10.
 */
#pragma once

#include <cstdint>

namespace norlo {

enum THTMLBorderStyle { htFocused, htNone, htSingle };

// CopyToClipboard adds markup only for HTMLType; other kinds copy plain text.
enum THtmlFileType { HTMLType, TextType, ImgType, OtherType };

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Options of the viewer, one bit each.
enum TPageViewerOption : std::uint16_t {
  htOverLinksActive = 1u << 0,
  htNoLinkUnderline = 1u << 1,
  htPrintTableBackground = 1u << 2,
  htPrintBackground = 1u << 3,
  htPrintMonochromeBlack = 1u << 4,
  htShowDummyCaret = 1u << 5,
  htShowVScroll = 1u << 6,
  htNoWheelMouse = 1u << 7,
  htNoLinkHilite = 1u << 8,
  htNoFocusRect = 1u << 9,
};
using TPageViewerOptions = std::uint16_t;

// What the viewer is doing, one bit each.
enum TPageViewerStateBit : std::uint16_t {
  vsBGFixed = 1u << 0,
  vsDontDraw = 1u << 1,
  vsCreating = 1u << 2,
  vsProcessing = 1u << 3,
  vsLocalBitmapList = 1u << 4,
  vsHotSpotAction = 1u << 5,
  vsMouseScrolling = 1u << 6,
  vsLeftButtonDown = 1u << 7,
  vsMiddleScrollOn = 1u << 8,
  // ExtendSelection ignores the pointer while this is clear.
  vsHiliting = 1u << 9,
};
using TPageViewerState = std::uint16_t;

enum TProgressStage { psStarting, psRunning, psEnding };

}  // namespace norlo
