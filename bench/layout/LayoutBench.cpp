// Layout cost of large documents, each laid out at two widths, beside the
// floor of measuring every character of the document once with the same font.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "html/core/TokenObj.h"
#include "html/layout/Block.h"
#include "html/layout/FloatingObj.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/layout/TextBuildState.h"
#include "html/styles/THtmlPropStack.h"
#include "platform/TextMeasure.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo {
namespace {

// A float of fixed size, 40 by 60, aligned left. Both drawing methods are empty, so it takes up
// room beside the text without needing a picture.
class Box : public TFloatingObj {
 public:
  Box() {
    ImageWidth = 40;
    ImageHeight = 60;
    HorzAlign = ALeft;
    VertAlign = ANone;
  }
  void DrawLogic(TSectionList&, const TFontObj*, int, int) override {}
  void Draw(platform::Canvas&, int, int, int, const TFontObj*) override {}
};

// Builds sections straight into a section list, with no parser, by acting as the list's build
// state itself. Paragraph fills the document and Layout may then be called on it repeatedly.
class Document : public TTextBuildState {
 public:
  Document() {
    root.SetFonts(u"Arial", u"Courier New", 12, 0, 0, 0, 0, platform::Rgb(255, 255, 255), false,
                  true, platform::charset::kDefault, 0, 0);
    // The stack gets its list after the fonts are set and before Reset. Paragraph and
    // CurrentProperties both read stack.Last(), so this setup has to come before any text is
    // added.
    stack.MasterList = &root;
    stack.Reset();
    root.BuildState = this;
  }
  // This body runs before the members are destroyed, so root does not keep a pointer to a
  // half-destroyed build state while it is torn down.
  ~Document() override { root.BuildState = nullptr; }
  TProperties& CurrentProperties() override { return stack.Last(); }
  bool NoBreak() const override { return false; }
  void PushSmall() override {}
  void PopSmall() override {}

  void Paragraph(const std::u16string& text, bool withFloat) {
    auto block = std::make_unique<TBlock>(&root, stack.Last(), &root, nullptr);
    // The pointer is taken before the move, because block is empty once root.Add has been given
    // it. The rest of the method reaches the new cell through b.
    TBlock* b = block.get();
    root.Add(std::move(block), 0);
    auto s =
        std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, b->MyCell.get(), true);
    // The box is added ahead of the text and does not advance index, so it shares its position
    // with the paragraph's first character.
    if (withFloat) s->AddFloatingObj(std::make_unique<Box>(), index);
    TokenObj t;
    // index runs on through the whole document: with paragraphs of 80 characters the second one
    // starts at 80. After this loop it is one past the paragraph's last character, and that value
    // goes to the cell's Add.
    for (char16_t c : text) t.AddUnicodeChar(c, index++);
    s->AddTokenObj(t);
    b->MyCell->Add(std::move(s), index);
    chars += static_cast<int64_t>(text.size());
    all += text;
  }
  int Layout(int width) {
    int scroll = 0, curs = 0;
    return root.DoLogic(0, width, 0, 0, scroll, curs);
  }

  // Declared first so that it is constructed before the list and the stack and destroyed after
  // them.
  platform::headless::HeadlessPlatform platform;
  TSectionList root;
  THtmlPropStack stack;
  int index = 0;
  int64_t chars = 0;
  std::u16string all;
};

std::u16string Words(size_t length) {
  static const char16_t* words[] = {u"layout ",        u"of ",      u"the ",
                                    u"documentation ", u"browser ", u"pages "};
  std::u16string s;
  // Whole words are added until the length is reached and the surplus is then cut. For 80, the
  // words add up to 84 and the last one, "pages ", is cut to "pa".
  for (size_t i = 0; s.size() < length; ++i) s += words[i % 6];
  s.resize(length);
  return s;
}

// The width alternates between 800 and 400, so no pass is asked for the width the one before it
// used. The document is built once by the caller, outside the timed loop, and chars turns the
// result into characters per second.
void Run(benchmark::State& state, Document& doc) {
  int width = 800;
  for (auto _ : state) {
    benchmark::DoNotOptimize(doc.Layout(width));
    width = width == 800 ? 400 : 800;
  }
  state.SetItemsProcessed(state.iterations() * doc.chars);
}

void BM_TenThousandParagraphs(benchmark::State& state) {
  Document doc;
  const std::u16string text = Words(80);
  for (int i = 0; i < 10000; ++i) doc.Paragraph(text, false);
  Run(state, doc);
}
BENCHMARK(BM_TenThousandParagraphs)->Unit(benchmark::kMillisecond);

void BM_OneMegabyteParagraph(benchmark::State& state) {
  Document doc;
  doc.Paragraph(Words(1 << 20), false);
  Run(state, doc);
}
BENCHMARK(BM_OneMegabyteParagraph)->Unit(benchmark::kMillisecond);

void BM_ThousandFloats(benchmark::State& state) {
  Document doc;
  const std::u16string text = Words(300);
  for (int i = 0; i < 1000; ++i) doc.Paragraph(text, true);
  Run(state, doc);
}
BENCHMARK(BM_ThousandFloats)->Unit(benchmark::kMillisecond);

// The floor: every character of a document measured once with the same font.
void BM_MeasureFloor(benchmark::State& state) {
  // No paragraph is added here; the document only supplies the platform and the font its property
  // stack starts with. The handle is fetched before the loop, so only the measuring is timed.
  Document doc;
  const std::u16string text = Words(static_cast<size_t>(state.range(0)));
  auto font = doc.stack.Last().GetFont();
  const platform::FontPtr handle = font->Handle();
  for (auto _ : state) benchmark::DoNotOptimize(platform::TextExtent(*handle, text));
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
// The sizes match the documents above: 10000 paragraphs of 80 characters, one paragraph of 1 <<
// 20, and 1000 paragraphs of 300.
BENCHMARK(BM_MeasureFloor)->Arg(800000)->Arg(1 << 20)->Arg(300000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norlo
