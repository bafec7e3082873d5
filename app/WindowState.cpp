/*
 * Turns the window's remembered settings into INI entries and back. Read starts from the header's
 * defaults and treats a number outside its range as absent, so a damaged entry falls back instead
 * of reaching the window. Write stores the same keys; page names and anchors pass through UTF-8
 * both ways, while the archive path is kept as it is. Key names are spelled out in both functions,
 * so a renamed key has to change in both.
 */
#include "app/WindowState.h"

#include "platform/CodePages.h"
#include "platform/IniFile.h"

#include <algorithm>

namespace norlo {

namespace {

const std::string WindowSection = "Window";
const std::string LastPageSection = "LastPage";
const std::string PrintSection = "Print";
const std::string TabsSection = "Tabs";

// Keys count from 1 while the vector counts from 0, so tab 0 is stored under Page1, Anchor1 and
// Position1.
std::string Numbered(const char* key, int index) {
  return key + std::to_string(index + 1);
}
const char* const MarginKeys[4] = {"MarginLeft", "MarginTop", "MarginRight", "MarginBottom"};
// Far beyond any screen, yet small enough that sums of them cannot overflow.
constexpr int MaxCoordinate = 100000;
constexpr int MinWindowSize = 100;
constexpr int MaxScrollPosition = 100000000;

// Missing, unreadable and out-of-range entries all give nullopt, which leaves the default to the
// caller. A Zoom of "abc" reads as 49, one below its minimum of 50, and is dropped. low must be
// above the smallest int, or low - 1 would overflow.
std::optional<int> ReadInRange(const platform::IniFile& ini, const std::string& section,
                               const std::string& key, int low, int high) {
  if (!ini.ValueExists(section, key)) return std::nullopt;
  // A value that is not a number reads as the sentinel, which no range holds.
  const int value = ini.ReadInteger(section, key, low - 1);
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

WindowState WindowState::Read(const platform::IniFile& ini) {
  WindowState state;
  const auto left = ReadInRange(ini, WindowSection, "Left", -MaxCoordinate, MaxCoordinate);
  const auto top = ReadInRange(ini, WindowSection, "Top", -MaxCoordinate, MaxCoordinate);
  const auto width = ReadInRange(ini, WindowSection, "Width", MinWindowSize, MaxCoordinate);
  const auto height = ReadInRange(ini, WindowSection, "Height", MinWindowSize, MaxCoordinate);
  // The four numbers stand or fall together: one bad entry leaves geometry empty.
  if (left && top && width && height) state.geometry = Geometry{*left, *top, *width, *height};
  state.maximized = ini.ReadBool(WindowSection, "Maximized", true);
  state.navWidth = ReadInRange(ini, WindowSection, "NavigationWidth", 0, MaxCoordinate);
  state.historyWidth = ReadInRange(ini, WindowSection, "HistoryWidth", 1, MaxCoordinate);
  state.historyVisible = ini.ReadBool(WindowSection, "HistoryVisible", false);
  state.zoomPercent =
      ReadInRange(ini, WindowSection, "Zoom", MinZoomPercent, MaxZoomPercent).value_or(100);
  state.theme = ReadInRange(ini, WindowSection, "Theme", 0, 2).value_or(0);
  state.textSizePoints =
      ReadInRange(ini, WindowSection, "TextSize", MinTextSizePoints, MaxTextSizePoints)
          .value_or(DefaultTextSizePoints);

  for (int side = 0; side < 4; ++side)
    state.printMarginsMm[side] =
        ReadInRange(ini, PrintSection, MarginKeys[side], 0, MaxPrintMarginMm)
            .value_or(state.printMarginsMm[side]);
  state.printScalePercent =
      ReadInRange(ini, PrintSection, "Scale", MinPrintScalePercent, MaxPrintScalePercent)
          .value_or(state.printScalePercent);
  state.printHeaderAndFooter =
      ini.ReadBool(PrintSection, "HeaderAndFooter", state.printHeaderAndFooter);
  state.printBackgrounds = ini.ReadBool(PrintSection, "Backgrounds", state.printBackgrounds);

  // A Count above MaxTabs is out of range, not cut down: 31 restores no tabs at all. Write caps
  // what it stores at the same limit.
  const int tabCount = ReadInRange(ini, TabsSection, "Count", 0, MaxTabs).value_or(0);
  for (int tab = 0; tab < tabCount; ++tab) {
    TabPage shown;
    shown.page =
        platform::DecodeUtf8Lenient(ini.ReadString(TabsSection, Numbered("Page", tab), ""));
    shown.fragment =
        platform::DecodeUtf8Lenient(ini.ReadString(TabsSection, Numbered("Anchor", tab), ""));
    shown.position = ReadInRange(ini, TabsSection, Numbered("Position", tab), 0, MaxScrollPosition);
    if (!shown.page.empty()) state.tabs.push_back(std::move(shown));
  }
  // This has to follow the loop, because the upper bound depends on the tabs kept: three allow 0
  // to 2. With none the range is 0 to -1, nothing fits and the result is 0.
  state.currentTab =
      ReadInRange(ini, TabsSection, "Current", 0, static_cast<int>(state.tabs.size()) - 1)
          .value_or(0);

  state.archive = ini.ReadString(LastPageSection, "Archive", "");
  state.page = platform::DecodeUtf8Lenient(ini.ReadString(LastPageSection, "Page", ""));
  state.fragment = platform::DecodeUtf8Lenient(ini.ReadString(LastPageSection, "Anchor", ""));
  state.position = ReadInRange(ini, LastPageSection, "Position", 0, MaxScrollPosition);
  return state;
}

void WindowState::Write(platform::IniFile& ini) const {
  // The Window section is not erased, so an empty geometry or pane width leaves the numbers
  // already in the file.
  if (geometry) {
    ini.WriteInteger(WindowSection, "Left", geometry->left);
    ini.WriteInteger(WindowSection, "Top", geometry->top);
    ini.WriteInteger(WindowSection, "Width", geometry->width);
    ini.WriteInteger(WindowSection, "Height", geometry->height);
  }
  ini.WriteBool(WindowSection, "Maximized", maximized);
  if (navWidth) ini.WriteInteger(WindowSection, "NavigationWidth", *navWidth);
  if (historyWidth) ini.WriteInteger(WindowSection, "HistoryWidth", *historyWidth);
  ini.WriteBool(WindowSection, "HistoryVisible", historyVisible);
  ini.WriteInteger(WindowSection, "Zoom", zoomPercent);
  ini.WriteInteger(WindowSection, "Theme", theme);
  ini.WriteInteger(WindowSection, "TextSize", textSizePoints);

  for (int side = 0; side < 4; ++side)
    ini.WriteInteger(PrintSection, MarginKeys[side], printMarginsMm[side]);
  ini.WriteInteger(PrintSection, "Scale", printScalePercent);
  ini.WriteBool(PrintSection, "HeaderAndFooter", printHeaderAndFooter);
  ini.WriteBool(PrintSection, "Backgrounds", printBackgrounds);

  // Erasing first removes numbered keys left from a run with more tabs, and an old Position of a
  // tab that has none now. With fewer than two tabs the section stays empty, and Read then finds
  // no Count.
  ini.EraseSection(TabsSection);
  if (tabs.size() > 1) {
    const int count = std::min(static_cast<int>(tabs.size()), MaxTabs);
    ini.WriteInteger(TabsSection, "Count", count);
    ini.WriteInteger(TabsSection, "Current", currentTab);
    for (int tab = 0; tab < count; ++tab) {
      ini.WriteString(TabsSection, Numbered("Page", tab), platform::EncodeUtf8(tabs[tab].page));
      ini.WriteString(TabsSection, Numbered("Anchor", tab),
                      platform::EncodeUtf8(tabs[tab].fragment));
      if (tabs[tab].position)
        ini.WriteInteger(TabsSection, Numbered("Position", tab), *tabs[tab].position);
    }
  }

  // Erased before the check, so an empty page also forgets the one stored earlier.
  ini.EraseSection(LastPageSection);
  if (page.empty()) return;
  ini.WriteString(LastPageSection, "Archive", archive);
  ini.WriteString(LastPageSection, "Page", platform::EncodeUtf8(page));
  ini.WriteString(LastPageSection, "Anchor", platform::EncodeUtf8(fragment));
  if (position) ini.WriteInteger(LastPageSection, "Position", *position);
}

}  // namespace norlo
