#pragma once
// Builds small documents through the construction interface, on the headless
// backend by default. The headless default font at 12 points is 16 pixels high
// in characters: cell 20 (ascent 16, descent 4), every character 8 wide.
// PlatformT is installed for the fixture's lifetime; the Qt pixel tests give
// their own backend.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "html/core/Symb.h"
#include "html/core/TUrlTarget.h"
#include "html/core/TokenObj.h"
#include "html/layout/Block.h"
#include "html/layout/DocumentHost.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"
#include "html/layout/TextBuildState.h"
#include "html/styles/THtmlPropStack.h"
#include "platform/headless/HeadlessPlatform.h"

namespace norlo::test {

class TestHost : public TDocumentHost {
 public:
  TPictureRef FetchPicture(const std::u16string& Name, Transparency&, bool& Missing,
                           bool& FromCache) override {
    Missing = FromCache = false;
    TPictureRef out;
    if (auto it = pictures.find(Name); it != pictures.end()) out.Bitmap = it->second;
    return out;
  }
  std::map<std::u16string, std::shared_ptr<const platform::Picture>> pictures;
  bool caret = false;
  bool ShowDummyCaret() const override { return caret; }
};

template <class PlatformT>
class BasicLayoutTest : public ::testing::Test, public TTextBuildState {
 protected:
  BasicLayoutTest() {
    root.SetFonts(u"Arial", u"Courier New", 12, 0, platform::Rgb(0, 0, 255), 0, 0,
                  platform::Rgb(255, 255, 255), false, true, platform::charset::kDefault, 0, 0);
    stack.MasterList = &root;
    stack.Reset();
    root.BuildState = this;
  }
  ~BasicLayoutTest() override { root.BuildState = nullptr; }

  // TTextBuildState
  TProperties& CurrentProperties() override { return stack.Last(); }
  bool NoBreak() const override { return noBreak; }
  void PushSmall() override { stack.PushNewProp(u"small", u"", u"", u"", u"", nullptr); }
  void PopSmall() override { stack.PopAProp(u"small"); }

  // Pushes an element whose style attribute holds the given declarations.
  TProperties& Push(const std::u16string& Tag,
                    std::initializer_list<std::pair<PropIndices, PropValue>> Style = {}) {
    std::shared_ptr<TProperties> style;
    if (Style.size()) {
      style = std::make_shared<TProperties>();
      for (const auto& [slot, value] : Style) (*style)[slot] = value;
    }
    return stack.PushNewProp(Tag, u"", u"", u"", u"", style);
  }
  void Pop() { stack.PopProp(); }

  // A block for the top element, added to Flow.
  TBlock* AddBlock(TCellBasic& Flow) {
    auto b = std::make_unique<TBlock>(&root, stack.Last(), &Flow, nullptr);
    TBlock* raw = b.get();
    Flow.Add(std::move(b), 0);
    return raw;
  }

  // A text section with Text in the top element's style, added to Flow.
  TSection* AddText(TCellBasic& Flow, const std::u16string& Text) {
    auto s = std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, &Flow, true);
    Append(*s, Text);
    TSection* raw = s.get();
    Flow.Add(std::move(s), nextIndex);
    return raw;
  }
  void Append(TSection& S, const std::u16string& Text) {
    TokenObj t;
    for (char16_t c : Text) t.AddUnicodeChar(c, nextIndex++);
    S.AddTokenObj(t);
  }

  // A section "go there now" in Flow whose middle word links to page.html with ID.
  TSection* AddLinkedText(TCellBasic& Flow, int ID) {
    auto s = std::make_unique<TSection>(&root, nullptr, stack.Last(), nullptr, &Flow, true);
    Append(*s, u"go ");
    TUrlTarget target;
    target.URL = u"page.html";
    target.ID = ID;
    stack.PushNewProp(u"a", u"", u"", u"link", u"", nullptr);
    s->HRef(HrefSy, &target, stack.Last());
    Append(*s, u"there");
    Pop();
    s->HRef(AEndSy, nullptr, stack.Last());
    Append(*s, u" now");
    TSection* raw = s.get();
    Flow.Add(std::move(s), 0);
    return raw;
  }

  int Layout(int Width) {
    int scroll = 0, curs = 0;
    lastScroll = 0;
    const int h = root.DoLogic(0, Width, 0, 0, scroll, curs);
    lastScroll = scroll;
    return h;
  }

  PlatformT platform;
  TestHost host;
  TSectionList root{&host};
  THtmlPropStack stack;
  bool noBreak = false;
  int nextIndex = 0;
  int lastScroll = 0;
};

using LayoutTest = BasicLayoutTest<platform::headless::HeadlessPlatform>;

// Text of each line of a laid-out section.
inline std::vector<std::u16string> LineTexts(const TSection& S) {
  std::vector<std::u16string> out;
  for (const LineRec& l : S.Lines)
    if (l.Ln > 0)
      out.push_back(S.BuffS.substr(static_cast<size_t>(l.Start), static_cast<size_t>(l.Ln)));
  return out;
}

}  // namespace norlo::test
