#pragma once

#include <optional>
#include <string>
#include <vector>

namespace norlo {

namespace platform {
class IniFile;
}

// What the window remembers between starts, kept in the INI file beside the
// program in sections of its own ("Window", "Print", "Tabs" and "LastPage"; "APIPath" is never
// touched). Values that cannot be right (negative or huge sizes, a zoom out
// of range, a scroll position below zero) are dropped while reading, so the
// window then starts with its defaults.
struct WindowState {
  struct Geometry {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
  };

  std::optional<Geometry> geometry;  // the normal (not maximized) place and size
  bool maximized = true;
  std::optional<int> navWidth;
  std::optional<int> historyWidth;
  bool historyVisible = false;
  int zoomPercent = 100;
  // View > Theme: 0 follows the desktop, 1 light, 2 dark.
  int theme = 0;
  // View > Text Size: the pages' default text size in points, which sizes in em
  // and percent follow.
  int textSizePoints = DefaultTextSizePoints;
  static constexpr int DefaultTextSizePoints = 10;
  static constexpr int MinTextSizePoints = 6;
  static constexpr int MaxTextSizePoints = 32;

  // Page setup, in section "Print": margins in millimetres (left, top,
  // right, bottom), the scale in percent, header and footer, backgrounds.
  int printMarginsMm[4] = {20, 20, 20, 20};
  int printScalePercent = 100;
  bool printHeaderAndFooter = true;
  bool printBackgrounds = false;
  static constexpr int MaxPrintMarginMm = 100;
  static constexpr int MinPrintScalePercent = 25;
  static constexpr int MaxPrintScalePercent = 400;

  // The page each tab showed at the end of the last run (section "Tabs"),
  // and which tab was shown; kept only when there were two or more.
  struct TabPage {
    std::u16string page;
    std::u16string fragment;
    std::optional<int> position;
  };
  std::vector<TabPage> tabs;
  int currentTab = 0;
  static constexpr int MaxTabs = 30;

  // The page shown at the end of the last run, for the archive it came from.
  std::string archive;
  std::u16string page;
  std::u16string fragment;
  std::optional<int> position;

  static constexpr int MinZoomPercent = 50;
  static constexpr int MaxZoomPercent = 300;

  static WindowState Read(const platform::IniFile& ini);
  void Write(platform::IniFile& ini) const;
};

}  // namespace norlo
