#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "search/HiddenSelectors.h"
#include "search/PageText.h"

namespace norlo::search {

// Caps on what one page may add to the index, so that a hostile member (one
// huge page, endless headings or anchors) costs bounded time and memory.
struct PageTextLimits {
  std::size_t MaxTextBytes = 4u << 20;
  std::size_t MaxHeadings = 4096;
  std::size_t MaxAnchors = 16384;
  std::size_t MaxHeadingBytes = 512;
  std::size_t MaxTitleBytes = 512;
};

// Reads a page's bytes the way the viewer reads them (the same decoding of
// byte-order marks, UTF-8 and Windows-1252, the same lexer with its
// character references, comments and character-set switches) and keeps what
// a reader sees: the title, the text outside title, style, script, select,
// textarea and map elements and outside blocks marked as navigation or
// hidden (see NavigationMarks), outside nav elements and outside blocks whose
// class or id the page's sheets hide (see HiddenSelectors; LinkedSheet gives
// a linked sheet's, by the name the page writes, or null), the headings h1
// to h6 and the anchors, with what the markup says of them. Words
// that markup separates into blocks (paragraphs, cells, line breaks) stay
// apart; inline markup (bold, links, spans) joins them as the page shows
// them. Refused (Parsed false) only while another parse runs on this thread.
struct PageTextResult {
  bool Parsed = false;
  PageText Page;
};
using LinkedSheetReader = std::function<const HiddenSelectors*(std::u16string_view Href)>;
PageTextResult ExtractPageText(std::span<const std::uint8_t> Bytes,
                               const PageTextLimits& Limits = {},
                               const LinkedSheetReader& LinkedSheet = {});

}  // namespace norlo::search
