/*
 * Parses a page into a litehtml document and lays it out at a given width, with a container that
 * answers litehtml's questions from fixed numbers. The constructor does the parsing, during which
 * litehtml calls back into the container for fonts and the linked sheet; Render then runs the
 * layout, and Height reads its result. Pages share one context holding the parsed default rules,
 * while each page owns its container and document.
 */
#include "bench/viewer/LitehtmlPeer.h"

#include <litehtml.h>

#include "bench/viewer/ViewerBenchSupport.h"

namespace norlo::bench {

namespace {

// The default rules the peer is given: the block, list and table display of HTML's
// elements, with the margins and heading sizes of a plain reading sheet. litehtml has
// none of its own; its callers bring one.
constexpr char kDefaultSheet[] = R"(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset,
h1, h2, h3, h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, header, footer,
nav, section, article, aside, main { display: block; }
head, script, style, title, link, meta { display: none; }
body { margin: 8px; }
p, dl, ul, ol, blockquote, pre { margin-top: 1em; margin-bottom: 1em; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4, h5, h6 { margin: 1.33em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var { font-style: italic; }
pre, code, tt, kbd, samp { font-family: monospace; }
pre { white-space: pre; }
a { color: #0000ee; text-decoration: underline; }
ul, ol { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
dd { margin-left: 40px; }
table { display: table; border-spacing: 2px; }
thead { display: table-header-group; }
tbody { display: table-row-group; }
tfoot { display: table-footer-group; }
tr { display: table-row; }
td, th { display: table-cell; padding: 1px; }
caption { display: table-caption; }
br { display: block; }
)";

// The em sizes in the default sheet build on this: an h1 at 2em comes to 32 pixels.
constexpr int kDefaultFontSize = 16;

// The container: fixed metrics for every font, nothing drawn, no pictures.
class FixedMetricsContainer final : public litehtml::document_container {
 public:
  FixedMetricsContainer(const std::string& SheetName, const std::string& Sheet)
      : SheetName_(SheetName), Sheet_(Sheet) {}

  // The handle returned is the pixel size itself, so text_width needs no font table and
  // delete_font has nothing to free. Size 16 gives height 96 / 5 = 19, ascent 16, descent 3 and
  // x-height 8.
  litehtml::uint_ptr create_font(const litehtml::tchar_t*, int Size, int, litehtml::font_style,
                                 unsigned int, litehtml::font_metrics* Fm) override {
    if (Fm) {
      Fm->height = Size * 6 / 5;
      Fm->ascent = Size;
      Fm->descent = Fm->height - Size;
      Fm->x_height = Size / 2;
      Fm->draw_spaces = false;
    }
    // A size of zero or less becomes handle 1, which keeps the handle positive.
    return static_cast<litehtml::uint_ptr>(Size > 0 ? Size : 1);
  }
  void delete_font(litehtml::uint_ptr) override {}
  int text_width(const litehtml::tchar_t* Text, litehtml::uint_ptr Font) override {
    int Chars = 0;
    // Counts characters of UTF-8, not bytes, by skipping continuation bytes (binary 10xxxxxx). The
    // two bytes C3 A9 count once: C3 is counted, A9 is not.
    for (const char* P = Text; *P; ++P) Chars += (static_cast<unsigned char>(*P) & 0xC0) != 0x80;
    // Multiplying before halving keeps the rounding to one step for the whole run: 5 characters at
    // size 15 give 75 / 2 = 37, where 5 * (15 / 2) would give 35.
    return Chars * static_cast<int>(Font) / 2;
  }
  void draw_text(litehtml::uint_ptr, const litehtml::tchar_t*, litehtml::uint_ptr,
                 litehtml::web_color, const litehtml::position&) override {}
  // The order matters in integer arithmetic: 12 pt gives 1152 / 72 = 16, while 96 / 72 taken first
  // would be 1. Fractions are dropped, so 10 pt gives 13.
  int pt_to_px(int Pt) const override { return Pt * 96 / 72; }
  int get_default_font_size() const override { return kDefaultFontSize; }
  const litehtml::tchar_t* get_default_font_name() const override { return "serif"; }
  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
  void load_image(const litehtml::tchar_t*, const litehtml::tchar_t*, bool) override {}
  void get_image_size(const litehtml::tchar_t*, const litehtml::tchar_t*,
                      litehtml::size& Size) override {
    Size.width = 0;
    Size.height = 0;
  }
  void draw_background(litehtml::uint_ptr, const litehtml::background_paint&) override {}
  void draw_borders(litehtml::uint_ptr, const litehtml::borders&, const litehtml::position&,
                    bool) override {}
  void set_caption(const litehtml::tchar_t*) override {}
  void set_base_url(const litehtml::tchar_t*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) override {}
  void set_cursor(const litehtml::tchar_t*) override {}
  void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
  // The match is exact, so the page must link the sheet by the very string given as SheetName. An
  // empty SheetName means there is no sheet, and for that or another Url Text stays as litehtml
  // passed it.
  void import_css(litehtml::tstring& Text, const litehtml::tstring& Url,
                  litehtml::tstring&) override {
    if (!SheetName_.empty() && Url == SheetName_) Text = Sheet_;
  }
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_client_rect(litehtml::position& Client) const override {
    Client.x = 0;
    Client.y = 0;
    Client.width = kViewWidth;
    Client.height = kViewHeight;
  }
  std::shared_ptr<litehtml::element> create_element(
      const litehtml::tchar_t*, const litehtml::string_map&,
      const std::shared_ptr<litehtml::document>&) override {
    // Null tells litehtml to create its own element for the tag.
    return nullptr;
  }
  // These values decide which media queries of a sheet apply; the sizes agree with
  // get_client_rect, and the resolution with the 96 in pt_to_px.
  void get_media_features(litehtml::media_features& Media) const override {
    Media.type = litehtml::media_type_screen;
    Media.width = kViewWidth;
    Media.height = kViewHeight;
    Media.device_width = kViewWidth;
    Media.device_height = kViewHeight;
    Media.color = 8;
    Media.monochrome = 0;
    Media.color_index = 256;
    Media.resolution = 96;
  }
  void get_language(litehtml::tstring& Language, litehtml::tstring& Culture) const override {
    Language = "en";
    Culture.clear();
  }

 private:
  std::string SheetName_;
  std::string Sheet_;
};

// The default rules parsed once for the run, as an application of litehtml keeps its context.
litehtml::context& SharedContext() {
  // Built on the first call and never deleted, so it outlives every page that refers to it. The
  // first page constructed also bears the cost of parsing the default sheet.
  static litehtml::context* Context = [] {
    auto* C = new litehtml::context();
    C->load_master_stylesheet(kDefaultSheet);
    return C;
  }();
  return *Context;
}

}  // namespace

// The order of the members matters: Document is destroyed before Container, which it points to and
// still calls to release its fonts.
struct LitehtmlPage::State {
  FixedMetricsContainer Container;
  litehtml::document::ptr Document;
  State(const std::string& SheetName, const std::string& Sheet) : Container(SheetName, Sheet) {}
};

// State_ is built first because litehtml calls the container while it parses. The container lives
// inside the heap-allocated State, so the pointer the document keeps stays valid. Html is passed
// as a C string and therefore ends at its first null byte.
LitehtmlPage::LitehtmlPage(const std::string& Html, const std::string& SheetName,
                           const std::string& Sheet)
    : State_(std::make_unique<State>(SheetName, Sheet)) {
  State_->Document =
      litehtml::document::createFromUTF8(Html.c_str(), &State_->Container, &SharedContext());
}

// Defined here, where State is complete, as unique_ptr needs in order to delete it.
LitehtmlPage::~LitehtmlPage() = default;

// Without a document the result is 0. Each call lays the document out again, and Height reports
// the latest layout.
int LitehtmlPage::Render(int Width) {
  return State_->Document ? State_->Document->render(Width) : 0;
}

int LitehtmlPage::Height() const {
  return State_->Document ? State_->Document->height() : 0;
}

}  // namespace norlo::bench
