/*
 * Finds the picture for a name: in the cache, else from the host when it has set any event, else
 * through the policy or a file path. GetTheBitmap makes the key and caches what FromHost or
 * FromFile returns. Transparent enters as the caller's wish and may come back changed by the
 * picture, and Delay reports that the host will deliver the bytes later.
 */
#include "html/images/TPictureSource.h"

#include "html/images/ImageLoader.h"

namespace norlo {

TPictureRef TPictureSource::GetTheBitmap(const std::u16string& Name, Transparency& Transparent,
                                         bool& Delay, bool& FromCache) {
  Delay = false;
  FromCache = false;
  const std::u16string key = TStringBitmapList::KeyOf(Name);
  if (key.empty()) return {};

  if (const TBitmapItem* item = FCache.Find(key)) {
    TPictureRef picture = FCache.GetImage(key);
    FromCache = true;
    if (!picture.IsAnimated()) {
      // A stored TrGif or TrPng replaces what the caller asked for.
      if (item->Transp == TrGif || item->Transp == TrPng) {
        Transparent = item->Transp;
      } else if (Transparent == LLCorner && picture.Bitmap && !picture.Bitmap->HasMask()) {
        // A page that asks for a see-through corner gets it also when the
        // picture was first loaded without.
        picture.Bitmap = MakeCornerMask(*picture.Bitmap);
        picture.Transp = LLCorner;
        // Stored again so that later requests find the mask ready. Holders of the earlier bitmap
        // keep theirs unchanged.
        FCache.SetPicture(key, picture);
      }
    }
    return picture;
  }

  TPictureRef picture =
      Events && Events->Any() ? FromHost(Name, Transparent, Delay) : FromFile(Name, Transparent);
  // Neither a failure nor a deferred picture is cached, so the next request for the name asks
  // again.
  if (!picture) return {};
  // A bitmap that ended up without a mask is recorded as NotTransp even if a corner was asked for,
  // which lets the cache branch above try the corner later.
  picture.Transp = picture.Bitmap && !picture.Bitmap->HasMask() && Transparent != TrPng
                       ? NotTransp
                       : Transparent;
  FCache.AddObject(key, picture);
  return picture;
}

TPictureRef TPictureSource::FromHost(const std::u16string& Name, Transparency& Transparent,
                                     bool& Delay) {
  TPictureRef picture;
  if (Events->OnBitmapRequest) {
    std::shared_ptr<const platform::Picture> bitmap;
    std::int64_t color = -1;
    Events->OnBitmapRequest(Name, bitmap, color);
    if (bitmap && !bitmap->IsEmpty()) {
      if (color != -1) {
        // The host's bitmap is shared and const, so the mask for its colour is made on a copy.
        auto masked = std::make_shared<platform::Picture>(*bitmap);
        masked->RemoveMask();
        masked->EnableMask();
        for (int y = 0; y < masked->Height(); ++y)
          for (int x = 0; x < masked->Width(); ++x)
            if (platform::Picture::ColorOf(masked->Pixel(x, y)) ==
                platform::Color(color & 0xFFFFFF))
              masked->SetMasked(x, y, true);
        bitmap = std::move(masked);
        Transparent = TrGif;
      } else if (Transparent == LLCorner) {
        bitmap = MakeCornerMask(*bitmap);
      }
      picture.Bitmap = std::move(bitmap);
    }
  }
  // This event is asked even when the first gave a bitmap. Its readable bytes win, and the bitmap
  // is what remains if nothing better comes.
  if (Events->OnImageRequest) {
    TImageStream stream;
    Events->OnImageRequest(Name, stream);
    if (stream.IsDeferred()) {
      // A deferral also discards a bitmap from the first event.
      Delay = true;
      return {};
    }
    if (stream.HasBytes()) {
      // Reading works on a copy, so bytes that cannot be read leave the caller's Transparent
      // alone.
      Transparency t = Transparent;
      TPictureRef read = ReadImageStream(stream.Bytes(), t);
      if (Events->OnImageRequested) Events->OnImageRequested(Name, stream);
      if (read) {
        Transparent = t;
        return read;
      }
      // Once the host has given bytes the file is not tried, even if they could not be read.
      return picture;
    }
    if (TPictureRef read = FromFile(Name, Transparent)) return read;
  }
  return picture;
}

TPictureRef TPictureSource::FromFile(const std::u16string& Name, Transparency& Transparent) {
  // With a policy set, it alone decides: FilePathOf is not consulted, not even after ReadResource
  // fails.
  if (Policy) {
    std::string bytes;
    if (!Policy->ReadResource(Name, bytes, kPictureFileCap)) return {};
    return ReadImageStream(std::string_view(bytes), Transparent);
  }
  const std::string path = FilePathOf ? FilePathOf(Name) : std::string();
  return path.empty() ? TPictureRef{} : ReadImageFile(path, Transparent);
}

}  // namespace norlo
