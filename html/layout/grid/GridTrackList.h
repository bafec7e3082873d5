#pragma once
// grid-template-columns and grid-template-rows: the track list as written
// (line names, track sizes, repeat(N, ...) written out, one repeat(auto-fill
// | auto-fit, ...)), and the explicit tracks it gives for a container size.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "html/layout/grid/GridTrackSize.h"
#include "html/layout/grid/GridValueTokens.h"

namespace norlo::grid {

using LineNames = std::vector<std::u16string>;

// What lengths in a grid value are relative to.
struct LengthBasis {
  int EmSize = 16;
  int ExSize = 8;
  int RootEmSize = 16;
  int ViewWidth = 0;
  int ViewHeight = 0;
};

enum class AutoRepeat : uint8_t { None, Fill, Fit };

struct TrackList {
  // The tracks outside an automatic repeat, and the names of the lines
  // between them (one list more than tracks).
  std::vector<TrackSize> Tracks;
  std::vector<LineNames> Names{LineNames{}};
  // An automatic repeat stands before Tracks[RepeatAt]; Names[RepeatAt] are
  // the names written before it, AfterRepeat those written after it.
  AutoRepeat Repeat = AutoRepeat::None;
  size_t RepeatAt = 0;
  std::vector<TrackSize> RepeatTracks;
  std::vector<LineNames> RepeatNames;
  LineNames AfterRepeat;

  bool Empty() const { return Tracks.empty() && Repeat == AutoRepeat::None; }
};

// The explicit tracks of one axis with the names of their lines.
struct ExplicitTracks {
  std::vector<TrackSize> Tracks;
  std::vector<LineNames> Names{LineNames{}};  // Tracks.size() + 1 lists
  // Tracks an auto-fit repeat made: those no item is placed in collapse.
  std::vector<bool> AutoFit;
};

// Reads a track list from Reader up to its end or to a slash; nullopt for a
// value that is not one (the declaration is then none).
std::optional<TrackList> ReadTrackList(TokenReader& Reader, const LengthBasis& Basis);
std::optional<TrackList> ParseTrackList(std::u16string_view Text, const LengthBasis& Basis);
// One track size (grid-auto-rows/-columns take a list of them).
std::optional<TrackSize> ReadTrackSize(TokenReader& Reader, const LengthBasis& Basis);
std::vector<TrackSize> ParseTrackSizes(std::u16string_view Text, const LengthBasis& Basis);
// Names in brackets, appended to Into; false when the brackets are broken.
bool ReadLineNames(TokenReader& Reader, LineNames& Into);

// The repetitions an automatic repeat takes in Available pixels (negative
// when the container's size is not known: then one), at most as many as the
// track limit allows.
int AutoRepeatCount(const TrackList& List, double Available, double Gap);
// The explicit tracks with the automatic repeat written out RepeatCount times.
ExplicitTracks Expand(const TrackList& List, int RepeatCount);

}  // namespace norlo::grid
