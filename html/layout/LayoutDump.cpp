/*
 * Writes a laid-out tree as indented text, with the caller walking the tree and passing in each
 * item and line. Every output line is opened by Begin, which indents it, built up in text_, and
 * closed by End, which hands it to the stream if there is one. Line text is gathered recursively,
 * so a box standing in a line contributes its own text at its place. The depth and box counters
 * are shared state, so the caller must pair Indent with Outdent and EnterBox with LeaveBox.
 */
#include "html/layout/LayoutDump.h"

#include <cstdio>
#include <ostream>

#include "html/core/PageBudget.h"
#include "html/layout/Block.h"
#include "html/layout/InlineBlockObj.h"
#include "html/layout/Section.h"
#include "html/layout/SectionList.h"

namespace norlo {
namespace {

std::string Utf8(std::u16string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra step
      // of i skips the low half.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    // Codes 4 and 8 must be tested before the general control range below, or they too would come
    // out as a question mark.
    if (c == 4) {
      out += "#4";
      continue;
    }
    if (c == 8) {
      out += "#8";
      continue;
    }
    // Written as a plain space, it could not be told from an ordinary one in the dump.
    if (c == 0xA0) {
      out += "~";
      continue;
    }
    if (c < 0x20) {
      out += '?';
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // For example, 0xE9 becomes the bytes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string Num(int v) {
  return std::to_string(v);
}

// Declared ahead because the two functions call each other: a line can hold a box whose block
// holds lines again.
void AppendFlowText(const TBlock& Block, int Depth, std::u16string& Out);

// A line's characters, each box in it as the text of its lines, as a reader
// of the page meets them.
void AppendLineText(const TSection& Section, const LineRec& L, int Depth, std::u16string& Out) {
  const std::u16string_view chars =
      std::u16string_view(Section.BuffS)
          .substr(static_cast<size_t>(L.Start), static_cast<size_t>(L.Ln));
  const TFreeList<TFloatingObj>& objects = Section.Images;
  // Binary search for the first object at or after the line's start; it relies on Images being in
  // ascending Pos order.
  size_t first = 0, past = objects.Count();
  while (first < past) {
    const size_t mid = (first + past) / 2;
    if (objects[mid]->Pos < L.Start)
      first = mid + 1;
    else
      past = mid;
  }
  // Index within the line of the first character not yet copied.
  size_t next = 0;
  for (size_t k = first; k < objects.Count() && objects[k]->Pos < L.Start + L.Ln; ++k) {
    const auto* box = dynamic_cast<const TInlineBlockObj*>(objects[k]);
    const int at = objects[k]->Pos - L.Start;
    // Other objects leave next alone, so their placeholder character is copied with the
    // surrounding text.
    if (!box) continue;
    Out.append(chars.substr(next, static_cast<size_t>(at) - next));
    // A float's text stands apart from the text beside it, as the float stands apart on the page.
    const bool apart = box->Floats();
    if (apart && !Out.empty() && Out.back() != u' ') Out.push_back(u' ');
    // A box beyond the nesting limit adds no text, but its placeholder is still skipped below.
    if (Depth < kMaxBlockNesting) AppendFlowText(box->Block(), Depth + 1, Out);
    next = static_cast<size_t>(at) + 1;
    // The closing space is added only when more of the line follows and does not itself begin with
    // a space.
    if (apart && !Out.empty() && Out.back() != u' ' && next < chars.size() && chars[next] != u' ')
      Out.push_back(u' ');
  }
  Out.append(chars.substr(next));
}

// Appends the text of all lines in the block and its nested blocks, in item order, passing over
// lines without characters. Depth counts nested blocks and boxes in lines alike, which bounds the
// mutual recursion. The final trim works on the whole of Out, so it can also remove spaces that
// stood there before this block.
void AppendFlowText(const TBlock& Block, int Depth, std::u16string& Out) {
  for (const auto& item : *Block.MyCell) {
    if (const auto* section = item->AsSection()) {
      for (const LineRec& l : section->Lines)
        if (l.Ln > 0) AppendLineText(*section, l, Depth, Out);
    } else if (const auto* block = item->AsBlock(); block && Depth < kMaxBlockNesting) {
      AppendFlowText(*block, Depth + 1, Out);
    }
  }
  while (!Out.empty() && Out.back() == u' ') Out.pop_back();
}

}  // namespace

void LayoutDump::Begin() {
  text_.append(static_cast<size_t>(depth_) * 2, ' ');
}

// Without a stream the text simply accumulates for Text(); with one, the buffer is emptied after
// each line.
void LayoutDump::End() {
  if (!out_) return;
  *out_ << text_;
  text_.clear();
}

void LayoutDump::Note(const std::string& Text) {
  Begin();
  text_ += Text + "\n";
  End();
}

void LayoutDump::Root(const TSectionList& Root) {
  Begin();
  text_ += "TSectionList len=" + Num(Root.Len) + "\n";
  End();
}

void LayoutDump::Item(const TSectionBase& Item) {
  Begin();
  text_ += std::string(Item.ClassName());
  // An item that is not displayed gets its class name only, without any geometry.
  if (Item.IsDisplayNone()) {
    text_ += " display=none\n";
    End();
    return;
  }
  text_ += " y=" + Num(Item.YDraw) + " top=" + Num(Item.ContentTop) +
           " bot=" + Num(Item.ContentBot) + " draw=" + Num(Item.DrawTop) + ".." +
           Num(Item.DrawBot) + " h=" + Num(Item.SectionHeight) + " curs=" + Num(Item.StartCurs) +
           "+" + Num(Item.Len);
  if (Item.ZIndex != 0) text_ += " z=" + Num(Item.ZIndex);
  if (const auto* b = Item.AsBlock()) {
    using P = PropIndices;
    // Margin, border and padding are each listed as top, right, bottom, left.
    text_ += " left=" + Num(b->ContentLeft) + " width=" + Num(b->NewWidth) +
             " indent=" + Num(b->Indent) + " margin=" + Num(b->M(P::MarginTop)) + "," +
             Num(b->M(P::MarginRight)) + "," + Num(b->M(P::MarginBottom)) + "," +
             Num(b->M(P::MarginLeft)) + " border=" + Num(b->M(P::BorderTopWidth)) + "," +
             Num(b->M(P::BorderRightWidth)) + "," + Num(b->M(P::BorderBottomWidth)) + "," +
             Num(b->M(P::BorderLeftWidth)) + " padding=" + Num(b->M(P::PaddingTop)) + "," +
             Num(b->M(P::PaddingRight)) + "," + Num(b->M(P::PaddingBottom)) + "," +
             Num(b->M(P::PaddingLeft));
    if (b->Floats()) text_ += b->FloatLR == ALeft ? " float=left" : " float=right";
    if (b->Positioning == posRelative) text_ += " pos=relative";
    if (b->Positioning == posAbsolute) text_ += " pos=absolute";
    if (b->IsFixed()) text_ += " pos=fixed fixedtop=" + std::to_string(b->FixedTop);
    if (b->ClipOverflow) text_ += " clip";
  }
  text_ += "\n";
  End();
}

void LayoutDump::Line(const TSection& Section, const LineRec& L) {
  Begin();
  // A line without characters is a spacer: it has neither text nor fragments to show.
  if (L.Ln == 0) {
    text_ += "spacer y=" + Num(L.Top) + " h=" + Num(L.LineHt) + "\n";
    End();
    return;
  }
  // The baseline is measured up from the bottom of the text, leaving out the space after it: top
  // 100, space before 2, text height 16 and descent 4 give base=114.
  text_ += std::string(boxes_ > 0 ? "box line" : "line") + " y=" + Num(L.Top) +
           " h=" + Num(L.Height()) + " base=" + Num(L.Top + L.SpaceBefore + L.LineHt - L.Descent) +
           " x=" + Num(Section.ContentLeftOf(L)) + " w=" + Num(L.DrawWidth);
  // Reads as extra pixels over break characters: 7 pixels spread over 3 breaks print justify=7/3.
  if (L.Spaces > 0) text_ += " justify=" + Num(L.Extra) + "/" + Num(L.Spaces);
  if (L.Shy) text_ += " shy";
  std::u16string chars;
  AppendLineText(Section, L, 0, chars);
  text_ += " \"" + Utf8(chars) + "\"\n";
  End();
  // Runs after End because each fragment opens an output line of its own. Lines inside a box get
  // no fragment list.
  if (boxes_ == 0) Fragments(Section, L);
}

// A line's fragments where the page shows them (document X from the placed
// origin), and its inline border pieces.
void LayoutDump::Fragments(const TSection& Section, const LineRec& L) {
  ++depth_;
  const int origin = Section.OriginX;
  for (const LineFragment& f : Section.FragmentsOf(L)) {
    Begin();
    // Fragment positions are relative to the section's origin, so adding it gives the document X.
    const std::string x = " x=" + Num(origin + f.X);
    switch (f.Type) {
      case LineFragment::Kind::Text:
        text_ +=
            "text" + x + " w=" + Num(f.Width) + " run=" + Num(f.Run) + " \"" +
            Utf8(std::u16string_view(Section.BuffS)
                     .substr(static_cast<size_t>(f.Start), static_cast<size_t>(f.End - f.Start))) +
            "\"\n";
        End();
        break;
      case LineFragment::Kind::Object:
      case LineFragment::Kind::Float: {
        // The object is found by its character position, which must equal the fragment's start. If
        // none matches, the place and size are left out.
        const TFloatingObj* obj = nullptr;
        for (const TFloatingObj* o : Section.Images)
          if (o->Pos == f.Start) obj = o;
        // A float shows only its object's place and size, without the fragment's own x and width.
        text_ += std::string(f.Type == LineFragment::Kind::Object ? "object" : "float") +
                 (f.Type == LineFragment::Kind::Object ? x + " w=" + Num(f.Width) : std::string()) +
                 (obj ? " at=" + Num(obj->DrawXX) + "," + Num(obj->DrawYY) +
                            " size=" + Num(obj->ImageWidth) + "x" + Num(obj->ImageHeight)
                      : std::string()) +
                 "\n";
        End();
        break;
      }
      case LineFragment::Kind::Control:
        text_ += "control" + x + " w=" + Num(f.Width) + " top=" + Num(f.Top) + "\n";
        End();
        break;
    }
  }
  for (const BorderRec& b : L.BorderList) {
    // Pieces not yet measured are passed over.
    if (!b.Measured) continue;
    Begin();
    // Only the horizontal edges need the origin added; the vertical ones are printed as they are.
    text_ += "border x=" + Num(origin + b.BRect.left) + ".." + Num(origin + b.BRect.right) +
             " y=" + Num(b.BRect.top) + ".." + Num(b.BRect.bottom) +
             (b.OpenStart ? " open-start" : "") + (b.OpenEnd ? " open-end" : "") + "\n";
    End();
  }
  --depth_;
}

}  // namespace norlo
