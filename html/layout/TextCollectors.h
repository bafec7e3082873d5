#pragma once
// The collectors that turn a selection into text. The document root creates
// one, lets every item that overlaps the selection hand over its selected
// characters (CopyToClipboard of each item), then asks for the result.
//
// Placeholders are never text: objects (#4) and form controls (#2) are
// dropped, and a forced line break (#8) becomes CR LF, so "one<br>two" copies
// as two lines instead of one word.

#include <string>
#include <string_view>

namespace norlo {

// Counts the characters a selection yields.
class SelTextCount {
 public:
  SelTextCount() = default;
  explicit SelTextCount(bool ClipboardLayout) : FClipboardLayout(ClipboardLayout) {}
  virtual ~SelTextCount() = default;
  virtual void AddText(std::u16string_view Text);
  // AddText followed by CR LF.
  void AddTextCR(std::u16string_view Text);
  virtual int Terminate();
  // The text goes where a reader pastes it: table rows as lines of tab-separated
  // cells, numbered list items with their numbers. Otherwise cells follow one another
  // in row-major order and markers are no text.
  bool ClipboardLayout() const { return FClipboardLayout; }

 protected:
  int Leng = 0;

 private:
  bool FClipboardLayout = false;
};

// Fills a caller's buffer of BufferLeng characters, dropping what does not
// fit; Terminate writes the closing #0 and returns the characters written
// with it.
class SelTextBuf : public SelTextCount {
 public:
  SelTextBuf(char16_t* Buffer, int BufferLeng);
  void AddText(std::u16string_view Text) override;
  int Terminate() override;

 protected:
  void Append(char16_t C);
  char16_t* FBuffer;
  int FBufferLeng;
  bool FFull = false;  // a character did not fit: nothing after it goes in
};

// A buffer of its own with room for Leng characters (the count of a
// SelTextCount plus the closing #0); Text() is what was collected.
class ClipBuffer : public SelTextBuf {
 public:
  explicit ClipBuffer(int Leng);
  std::u16string Text() const { return std::u16string(FOwned.data(), static_cast<size_t>(Leng)); }

 private:
  std::u16string FOwned;
};

// Collects into a string of its own that grows as text comes (the selection is part of
// the page, so it never holds more than the page's text and its line ends).
class SelTextString : public SelTextCount {
 public:
  using SelTextCount::SelTextCount;
  void AddText(std::u16string_view Text) override;
  const std::u16string& Text() const { return FText; }
  std::u16string TakeText() { return std::move(FText); }

 private:
  std::u16string FText;
};

}  // namespace norlo
