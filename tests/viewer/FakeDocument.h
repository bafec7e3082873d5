/*
 * Tests fill NextBlocks and NextResult, and a build copies those blocks in and returns that result
 * unchanged. DoLogic then turns the blocks into Tops, the list of their upper edges for one width.
 * Hit tests, section lookups and anchor positions read Tops, so they give useful answers only
 * after a layout. Calls from the viewer are recorded in public members, which tests read back.
 */
#pragma once
// A stand-in document for viewer tests: a column of blocks whose text reflows with the
// width (8 pixels a character, whole lines), with optional links and anchors. It
// records what the viewer asked of it, so tests can check trial widths, offsets and
// what the builder was given.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "html/core/TIDNameList.h"
#include "html/core/TIDObject.h"
#include "html/viewer/ViewerDocument.h"
#include "platform/Canvas.h"

namespace norlo::testing {

// Height comes from FixedHeight when that is set, otherwise from wrapping Chars at the layout
// width. MinWidth affects only the reported scroll width, never the wrapping.
struct FakeBlock {
  int Chars = 0;  // characters of text, 8 pixels each
  int LineHeight = 20;
  int MinWidth = 0;     // content that cannot get narrower (a wide picture)
  std::u16string Link;  // the whole block is this link when not empty
  std::u16string Target;
  std::u16string Anchor;  // an anchor name at the top of the block
  std::u16string Title;
  int FixedHeight = -1;  // when >= 0 the block is this tall whatever the width
};

class FakeDocument : public ViewerDocument {
 public:
  // What the next build produces.
  std::vector<FakeBlock> NextBlocks;
  BuildResult NextResult;
  // Runs in BuildHtml only, after the source is recorded but before the new blocks are installed.
  std::function<void(const BuildHandlers&)> DuringBuild;

  // What the viewer did.
  std::vector<std::u16string> BuiltSources;
  // One entry for each DoLogic call, in order. The last entry also gives BlockAt the width for the
  // final block's height.
  std::vector<int> LogicWidths;
  int Clears = 0;
  int DrawCalls = 0;
  platform::Rect LastDrawRect;
  int LastDrawX = 0;
  bool LeftDown = false;
  int Cancels = 0;
  std::vector<bool> VisitedMarks;

  FakeDocument() : Names(nullptr) {}

  // Drops the page's content but keeps the recorded calls, the background, the image setting and
  // the Next members, so counts can be compared across several loads.
  void Clear() override {
    ++Clears;
    Blocks.clear();
    Tops.clear();
    Anchors.clear();
    Names.Clear();
    VisitedMarks.clear();
    YOffset = 0;
  }
  void SetFonts(const ViewerFontDefaults& D) override {
    Defaults = D;
    Bg = D.Background;
  }
  BuildResult BuildHtml(const std::u16string& Source, const BuildHandlers& H) override {
    BuiltSources.push_back(Source);
    if (DuringBuild) DuringBuild(H);
    Install();
    return NextResult;
  }
  BuildResult BuildText(const std::u16string& Text) override {
    BuiltSources.push_back(u"TEXT:" + Text);
    Install();
    return NextResult;
  }
  bool IsEmpty() const override { return Blocks.empty(); }
  void SetLinkColors(platform::Color, platform::Color, platform::Color, bool) override {}
  bool ShowImages() const override { return Images; }
  void SetShowImages(bool V) override { Images = V; }

  // Stacks the blocks from Y and returns the bottom of the last one. At width 400, a block of 100
  // characters reports min(800, 400) = 400 as scroll width, while one with a MinWidth of 600
  // reports 600. Only MinWidth can therefore make the page wider than the width it was given.
  int DoLogic(platform::Canvas&, int Y, int Width, int, int, int& ScrollWidth, int& Curs) override {
    LogicWidths.push_back(Width);
    int Top = Y;
    Tops.clear();
    ScrollWidth = 0;
    for (const FakeBlock& B : Blocks) {
      Tops.push_back(Top);
      Top += HeightAt(B, Width);
      ScrollWidth = std::max({ScrollWidth, B.MinWidth, std::min(B.Chars * 8, Width)});
    }
    Curs = 0;
    return Top;
  }
  void Draw(platform::Canvas& Canvas, const platform::Rect& ARect, int, int X, int, int,
            int) override {
    ++DrawCalls;
    LastDrawRect = ARect;
    LastDrawX = X;
    // A single pixel in a fixed colour puts one operation on the canvas for each draw, since the
    // blocks themselves are not painted.
    Canvas.FillRect(platform::Rect{0, 0, 1, 1}, 0x123456);
  }
  void SetYOffset(int Y) override { YOffset = Y; }
  int YOff() const override { return YOffset; }
  platform::Color Background() const override { return Bg; }
  void SetBackground(platform::Color V) override { Bg = V; }

  // Searches from the end for the last block starting at or above Pos. With tops 0, 40 and 60,
  // position 50 gives index 1 and top 40. A position below the page still finds the last block;
  // one above the first top returns false and leaves the outputs untouched.
  bool FindSectionAtPosition(int Pos, int& TopPos, int& Index) const override {
    for (int I = static_cast<int>(Tops.size()) - 1; I >= 0; --I)
      if (Tops[static_cast<std::size_t>(I)] <= Pos) {
        TopPos = Tops[static_cast<std::size_t>(I)];
        Index = I;
        return true;
      }
    return false;
  }
  int PositionCount() const override { return static_cast<int>(Tops.size()); }
  int PositionTop(int Index) const override { return Tops[static_cast<std::size_t>(Index)]; }
  int FindDocPos(int SourcePos, bool) const override { return SourcePos; }
  // The cursor number doubles as the vertical position, so a test can predict where any cursor
  // lands.
  bool CursorToXY(int Cursor, int& X, int& Y) const override {
    X = 0;
    Y = Cursor;
    return true;
  }
  // Encodes the last decimal digit of each end: 12 and 37 give "text27".
  std::u16string TextBetween(int B, int E) const override {
    return u"text" + std::u16string(1, char16_t(u'0' + (B % 10))) +
           std::u16string(1, char16_t(u'0' + (E % 10)));
  }

  // Records the point even when no block is hit. The ID is the block index plus one, so the first
  // link has ID 1 rather than 0. A title is reported whether or not the block is a link.
  DocumentHit GetURL(platform::Canvas&, int X, int Y) override {
    DocumentHit Hit;
    HitPoints.push_back(platform::Point{X, Y});
    const int I = BlockAt(Y);
    if (I < 0) return Hit;
    const FakeBlock& B = Blocks[static_cast<std::size_t>(I)];
    if (!B.Link.empty()) {
      Hit.Url = true;
      Hit.Target.URL = B.Link;
      Hit.Target.Target = B.Target;
      Hit.Target.ID = I + 1;
      Hit.Target.Attr = u"HREF=" + B.Link + u"\r\n";
      Hit.Target.utText.Start = 1;
      Hit.Target.utText.Last = 5;
    }
    if (!B.Title.empty()) {
      Hit.Title = true;
      Hit.TitleText = B.Title;
    }
    return Hit;
  }
  bool PtInObject(int, int, const TIDObject*& Obj, int&, int&) const override {
    Obj = nullptr;
    return false;
  }
  int FindCursor(platform::Canvas&, int, int Y, bool& InText) const override {
    const int I = BlockAt(Y);
    InText = I >= 0 && Blocks[static_cast<std::size_t>(I)].Chars > 0;
    return I >= 0 ? 0 : -1;
  }
  void SetLeftButtonDown(bool Down) override { LeftDown = Down; }
  void CancelActiveItems() override { ++Cancels; }
  bool HasActiveImage() const override { return false; }

  int SelB() const override { return FSelB; }
  int SelE() const override { return FSelE; }
  void SetSelection(int B, int E) override {
    FSelB = B;
    FSelE = E;
  }
  int DocumentLength() const override { return 0; }
  int GetSelLength() override { return 0; }
  // The 1 returned counts just the terminating null; a buffer without room is left alone.
  int GetSelTextBuf(char16_t* Buffer, int BufSize) override {
    if (BufSize <= 0) return 0;
    Buffer[0] = 0;
    return 1;
  }
  std::u16string CopyToClipboardA(int) override { return {}; }
  int FindString(int, std::u16string_view, bool) const override { return -1; }
  int FindStringR(int, std::u16string_view, bool) const override { return -1; }
  int FindSourcePos(int) const override { return -1; }
  bool GetChAtPos(int, char16_t&, const TIDObject*&) const override { return false; }
  bool FontAtPos(int, platform::FontDescription&) const override { return false; }

  TIDNameList& IDNameList() override { return Names; }
  // Counts blocks without a link too; their address is empty. Valid indexes for the two link run
  // methods run from 0 to this count minus one.
  int LinkRunCount() const override { return static_cast<int>(Blocks.size()); }
  std::u16string LinkRunUrl(int I) const override {
    return Blocks[static_cast<std::size_t>(I)].Link;
  }
  void SetLinkRunVisited(int I, bool V) override { VisitedMarks[static_cast<std::size_t>(I)] = V; }

  std::vector<platform::Point> HitPoints;
  ViewerFontDefaults Defaults;

 private:
  int FSelB = 0, FSelE = 0;
  // Looks the top up on each call instead of storing it, so an anchor moves with every new layout.
  // Before the first layout it answers 0.
  class BlockTop : public TIDObject {
   public:
    BlockTop(const FakeDocument& D, std::size_t I) : Doc(D), Index(I) {}
    int GetYPosition() const override { return Index < Doc.Tops.size() ? Doc.Tops[Index] : 0; }
    const FakeDocument& Doc;
    std::size_t Index;
  };

  // Rounds up to whole lines: 100 characters at width 400 fit 50 to a line, giving 2 lines and 40
  // pixels at the default line height. The lower limits of 1 prevent division by zero below 8
  // pixels and give an empty block one line.
  static int HeightAt(const FakeBlock& B, int Width) {
    if (B.FixedHeight >= 0) return B.FixedHeight;
    const int PerLine = std::max(1, Width / 8);
    const int Lines = std::max(1, (B.Chars + PerLine - 1) / PerLine);
    return Lines * B.LineHeight;
  }
  // A block covers its top but not its bottom, so a shared edge belongs to the lower block. The
  // last block has no following top, so its bottom is worked out from the latest layout width.
  int BlockAt(int Y) const {
    for (std::size_t I = 0; I < Tops.size(); ++I) {
      const int Bottom =
          I + 1 < Tops.size() ? Tops[I + 1] : Tops[I] + HeightAt(Blocks[I], LastWidth());
      if (Y >= Tops[I] && Y < Bottom) return static_cast<int>(I);
    }
    return -1;
  }
  int LastWidth() const { return LogicWidths.empty() ? 0 : LogicWidths.back(); }
  void Install() {
    Blocks = NextBlocks;
    VisitedMarks.assign(Blocks.size(), false);
    Anchors.clear();
    for (std::size_t I = 0; I < Blocks.size(); ++I)
      if (!Blocks[I].Anchor.empty()) {
        // Anchors owns these objects and Names receives plain pointers. Separate allocation keeps
        // the addresses stable while the vector grows.
        Anchors.push_back(std::make_unique<BlockTop>(*this, I));
        Names.AddObject(Blocks[I].Anchor, Anchors.back().get());
      }
  }

  std::vector<FakeBlock> Blocks;
  std::vector<int> Tops;
  std::vector<std::unique_ptr<BlockTop>> Anchors;
  TIDNameList Names;
  int YOffset = 0;
  platform::Color Bg = 0;
  bool Images = true;
};

}  // namespace norlo::testing
