#pragma once

namespace norlo {

// Text tokens and character runs start with room for this many characters;
// most runs of a page fit, so the common case never reallocates. Growth past
// it is geometric (the standard containers' own), never a fixed step, so a
// long run costs linear time.
inline constexpr int TokenInitialCapacity = 300;

}  // namespace norlo
