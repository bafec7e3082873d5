/*
 * Picture bytes are sorted by DetectImageKind, then go to the GIF path, the SVG path or the
 * platform's decoder. A file is first read whole into memory and then takes the same route.
 * Transparent travels by reference through these steps: it brings in the caller's wish for a
 * corner mask and carries out the kind of transparency found.
 */
#include "html/images/ImageLoader.h"

#include "html/images/ImageKind.h"
#include "platform/Platform.h"
#include "platform/SafeFile.h"

namespace norlo {

namespace {

// Fewer bytes than this hold no BMP, JPEG or PNG worth decoding.
constexpr std::size_t kMinimumPictureBytes = 20;

TPictureRef ReadGif(std::span<const std::uint8_t> Bytes, Transparency& Transparent) {
  bool single = true;
  std::unique_ptr<TGIFImage> gif = DecodeGifImage(Bytes, single);
  if (!gif) return {};
  TPictureRef out;
  if (!single) {
    // From here on the GIF is reached through out.Gif, as the move leaves gif null.
    out.Gif = std::move(gif);
    out.Transp = out.Gif->IsTransparent() ? TrGif : NotTransp;
    if (out.Transp == TrGif) Transparent = TrGif;
    return out;
  }
  // One frame: a still picture, with the GIF's own mask when it has one.
  std::shared_ptr<const platform::Picture> still = gif->MaskedBitmap();
  // The GIF's own transparent colour wins over a request for LLCorner.
  if (gif->IsTransparent()) {
    Transparent = TrGif;
    out.Bitmap = std::move(still);
  } else {
    out.Bitmap = Transparent == LLCorner ? MakeCornerMask(*still) : std::move(still);
  }
  out.Transp = Transparent;
  return out;
}

// Drawn with alpha: what the drawing leaves out shows what is below.
TPictureRef ReadSvg(std::span<const std::uint8_t> Bytes, Transparency& Transparent) {
  TPictureRef out;
  out.Svg = TSvgImage::Read(Bytes);
  if (!out.Svg) return {};
  Transparent = TrPng;
  out.Transp = TrPng;
  return out;
}

}  // namespace

// The corner pixel matches itself, so a non-empty picture gets at least one masked pixel. In a 16
// x 16 picture the colour is taken from (0, 15). Pixels are compared in the source, while the mask
// is set in the copy.
std::shared_ptr<const platform::Picture> MakeCornerMask(const platform::Picture& Picture) {
  if (Picture.IsEmpty()) return nullptr;
  auto masked = std::make_shared<platform::Picture>(Picture);
  masked->RemoveMask();
  masked->EnableMask();
  const platform::Color corner = platform::Picture::ColorOf(Picture.Pixel(0, Picture.Height() - 1));
  for (int y = 0; y < Picture.Height(); ++y)
    for (int x = 0; x < Picture.Width(); ++x)
      if (platform::Picture::ColorOf(Picture.Pixel(x, y)) == corner) masked->SetMasked(x, y, true);
  return masked;
}

TPictureRef ReadImageStream(std::span<const std::uint8_t> Bytes, Transparency& Transparent) {
  const TImageKind kind = DetectImageKind(Bytes);
  if (kind == TImageKind::Gif87 || kind == TImageKind::Gif89) {
    // A GIF that gives no picture here goes on to the platform's decoder below.
    if (TPictureRef gif = ReadGif(Bytes, Transparent)) return gif;
  }
  // SVG leaves before the size test, so a document under 20 bytes is still tried.
  if (kind == TImageKind::Svg) return ReadSvg(Bytes, Transparent);
  if (Bytes.size() < kMinimumPictureBytes || kind == TImageKind::None) return {};
  platform::Platform* backend = platform::TryCurrent();
  if (!backend) return {};
  std::optional<platform::Picture> decoded = backend->Pictures().Decode(Bytes);
  if (!decoded || decoded->IsEmpty()) return {};

  TPictureRef out;
  // Past this point LLCorner is honoured for BMP alone; for other kinds the request is overwritten
  // with TrPng or NotTransp.
  if (kind == TImageKind::Bmp && Transparent == LLCorner) {
    out.Bitmap = MakeCornerMask(*decoded);
    out.Transp = LLCorner;
    return out;
  }
  // Pictures that carry alpha draw with it; the others are opaque.
  Transparent = decoded->HasTransparentAlpha() ? TrPng : NotTransp;
  out.Transp = Transparent;
  // The move comes last because the alpha test still reads decoded.
  out.Bitmap = std::make_shared<const platform::Picture>(std::move(*decoded));
  return out;
}

TPictureRef ReadImageFile(const std::string& Path, Transparency& Transparent) {
  std::string content;
  if (Path.empty() ||
      platform::ReadFileSafely(Path, content, kPictureFileCap) != platform::FileError::None) {
    return {};
  }
  return ReadImageStream(content, Transparent);
}

TPictureRef ReadImageStream(std::string_view Bytes, Transparency& Transparent) {
  // The same bytes seen as unsigned, without a copy.
  return ReadImageStream(std::span<const std::uint8_t>(
                             reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()),
                         Transparent);
}

}  // namespace norlo
