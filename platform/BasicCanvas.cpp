/*
 * Keeps the text settings and clip region of a canvas and turns each text output into a placed run
 * for the backend. Both output calls meet in one method, which measures with the current font and
 * spacing and hands the run to DrawTextRun. Clip changes are applied to the region first and then
 * announced through ClipChanged, so a backend reads the new region there.
 */
#include "platform/BasicCanvas.h"

namespace norlo::platform {

BasicCanvas::BasicCanvas(const Rect& bounds) : bounds_(bounds), clip_(bounds) {}

void BasicCanvas::SetTextJustification(int extra, int spaces) {
  spacing_.justifyExtra = spaces > 0 ? extra : 0;
  spacing_.justifySpaces = spaces > 0 ? spaces : 0;
  spacing_.breakIndex = 0;
}

int BasicCanvas::TextOut(int x, int y, std::u16string_view text) {
  return Output(x, y, text, std::nullopt, false);
}

int BasicCanvas::TextOutInRect(int x, int y, const Rect& opaqueRect, bool clipToRect,
                               std::u16string_view text) {
  return Output(x, y, text, opaqueRect, clipToRect);
}

int BasicCanvas::Output(int x, int y, std::u16string_view text,
                        const std::optional<Rect>& opaqueRect, bool clipToRect) {
  TextRun run;
  run.font = font_;
  run.text.assign(text);
  run.textColor = textColor_;
  run.backgroundColor = backgroundColor_;
  run.opaqueCells = backgroundMode_ == BackgroundMode::Opaque;
  run.opaqueRect = opaqueRect;
  if (clipToRect && opaqueRect) run.clipRect = opaqueRect;
  int ascent = 0;
  if (font_) {
    run.offsets = CharacterOffsets(*font_, text, spacing_);
    run.width = TextExtent(*font_, text, spacing_);
    run.cellHeight = font_->Metrics().height;
    ascent = font_->Metrics().ascent;
  } else {
    // Without a font the run is still handed to the backend, with width 0 and every offset 0.
    run.offsets.assign(text.size(), 0);
  }
  // With an ascent of 12 and y = 100, Top gives top 100 and baseline 112, while Baseline gives top
  // 88 and baseline 100.
  const int top = verticalAlign_ == TextVerticalAlign::Baseline ? y - ascent : y;
  run.origin = Point{x, top};
  run.baseline = top + ascent;
  DrawTextRun(run);
  // Advanced only after measuring and drawing, so this piece is spaced from the breaks of the
  // earlier pieces and the next one continues after it.
  if (spacing_.justifySpaces > 0) spacing_.breakIndex += CountBreakCharacters(text);
  return run.width;
}

void BasicCanvas::IntersectClip(const Rect& rect) {
  clip_.Intersect(rect);
  ClipChanged();
}

void BasicCanvas::ExcludeClip(const Rect& rect) {
  clip_.Exclude(rect);
  ClipChanged();
}

int BasicCanvas::SaveClip() {
  savedClips_.push_back(clip_);
  return static_cast<int>(savedClips_.size());
}

void BasicCanvas::RestoreClip() {
  if (savedClips_.empty()) return;
  clip_ = std::move(savedClips_.back());
  savedClips_.pop_back();
  ClipChanged();
}

}  // namespace norlo::platform
