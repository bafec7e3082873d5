#pragma once
// Finds the picture for a name: in the picture cache, from the host through
// its picture events, or in a file (through the host's resource policy when it
// has one); what it finds joins the cache.

#include <functional>
#include <memory>
#include <string>

#include "html/core/TResourcePolicy.h"
#include "html/images/TImageStream.h"
#include "html/images/TPictureRef.h"
#include "html/images/TStringBitmapList.h"
#include "platform/Color.h"

namespace norlo {

// The viewer's picture events, as the host sets them.
struct TPictureEvents {
  // The host gives a ready picture; a Color other than -1 makes that colour
  // see-through.
  std::function<void(const std::u16string& SRC, std::shared_ptr<const platform::Picture>& Bitmap,
                     std::int64_t& Color)>
      OnBitmapRequest;
  // The host gives the picture's bytes, defers them, or leaves the stream
  // empty so the file is read (or the policy asked).
  std::function<void(const std::u16string& SRC, TImageStream& Stream)> OnImageRequest;
  // Raised after the bytes the host gave were used (or could not be read).
  std::function<void(const std::u16string& SRC, TImageStream& Stream)> OnImageRequested;

  bool Any() const { return OnBitmapRequest || OnImageRequest; }
};

class TPictureSource {
 public:
  explicit TPictureSource(TStringBitmapList& Cache) : FCache(Cache) {}

  // The host's events (not owned; nullptr: none).
  const TPictureEvents* Events = nullptr;
  // The file that holds a picture named by a page (empty: none).
  std::function<std::string(const std::u16string& Name)> FilePathOf;
  // The host's resource policy (not owned; nullptr: none). With one, a picture
  // the events do not give is asked of it, under its name, and FilePathOf is
  // never used.
  TResourcePolicy* Policy = nullptr;

  // Delay is set when the host will deliver the picture later; FromCache when
  // it came from the cache. A picture found anew joins the cache with one
  // holder; one from the cache gains a holder.
  TPictureRef GetTheBitmap(const std::u16string& Name, Transparency& Transparent, bool& Delay,
                           bool& FromCache);

  TStringBitmapList& Cache() { return FCache; }

 private:
  TPictureRef FromHost(const std::u16string& Name, Transparency& Transparent, bool& Delay);
  TPictureRef FromFile(const std::u16string& Name, Transparency& Transparent);

  TStringBitmapList& FCache;
};

}  // namespace norlo
