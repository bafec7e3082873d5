#pragma once
// The document's default font size and the seven HTML font sizes derived
// from it, with the CSS font-size rule that reads sizes against them.

#include <array>
#include <string_view>

namespace norlo {

// Font sizes stay inside this range of points, so that repeated "smaller"
// or "larger" (or huge page numbers) neither vanish nor overflow.
inline constexpr double MinFontPoints = 1.0;
inline constexpr double MaxFontPoints = 1500.0;

class TFontSizes {
 public:
  TFontSizes() { SetDefaultSize(12); }

  // Recomputes everything from the viewer's integer default size.
  void SetDefaultSize(int ASize);
  // The same for standards-mode pages, as browsers size them: the default is the
  // viewer's size as its font shows it, in whole pixels (10 points at 96 pixels per
  // inch: 13 px, not 13.33), relative sizes start from it, and the size keywords
  // take CSS's ratios to it (small 8/9, medium 1, large 6/5, ...).
  void SetStandardsDefaultSize(int ASize);

  double DefaultPointSize = 12.0;
  bool CssKeywords = false;                  // the keywords by CSS's ratios, not the size table
  std::array<double, 7> FontSizeTable{};     // HTML sizes 1 to 7
  std::array<double, 7> PreFontSizeTable{};  // the same inside preformatted text

  // Points for a CSS font-size text against the parent's size Ref and the root
  // element's size Root (for "rem"; 0 stands for DefaultPointSize).
  double FontSizeFromText(std::u16string_view Text, double Ref, double Root = 0) const;
  // One step (Direction -1 or +1) along FontSizeTable from Size.
  double StepFontSize(int Direction, double Size) const;

  static double ClampPoints(double Points);

 private:
  void FillTables(double Points);
};

}  // namespace norlo
