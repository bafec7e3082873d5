/*
 * Parses an SVG document once and draws it into a Picture at whatever accepted size is asked for.
 * Read is the way in: it returns an object only when the renderer is valid, so DefaultSize and
 * Render use renderer_ without checking it.
 */
#include "platform/qt/QtVectorPicture.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <climits>
#include <cstring>

namespace norlo::platform::qt {

std::unique_ptr<QtVectorPicture> QtVectorPicture::Read(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  // The renderer inflates a gzip-compressed document by itself: what it would draw then
  // is not the text its caller confined.
  if (bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B) return nullptr;
  auto renderer = std::make_unique<QSvgRenderer>(QByteArray(
      reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
  if (!renderer->isValid()) return nullptr;
  // As browsers draw an SVG into a box of other proportions: whole, centred.
  renderer->setAspectRatioMode(Qt::KeepAspectRatio);
  return std::unique_ptr<QtVectorPicture>(new QtVectorPicture(std::move(renderer)));
}

QtVectorPicture::QtVectorPicture(std::unique_ptr<QSvgRenderer> renderer)
    : renderer_(std::move(renderer)) {}

QtVectorPicture::~QtVectorPicture() = default;

Size QtVectorPicture::DefaultSize() const {
  const QSize size = renderer_->defaultSize();
  // An invalid QSize is -1 by -1 and comes out as 0 by 0.
  return Size{std::max(0, size.width()), std::max(0, size.height())};
}

std::optional<Picture> QtVectorPicture::Render(int width, int height) const {
  if (!Picture::IsAcceptableSize(width, height)) return std::nullopt;
  QImage image(width, height, QImage::Format_RGBA8888_Premultiplied);
  if (image.isNull()) return std::nullopt;
  image.fill(Qt::transparent);
  {
    // The scope ends the painter before the image's pixels are converted.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer_->render(&painter, QRectF(0, 0, width, height));
  }
  // Painting was done in premultiplied alpha and the Picture gets straight alpha: half-transparent
  // red goes from (128, 0, 0, 128) to (255, 0, 0, 128).
  image.convertTo(QImage::Format_RGBA8888);
  auto picture = Picture::Create(width, height, 0);
  if (!picture || image.isNull()) return std::nullopt;
  for (int y = 0; y < height; ++y) {
    // Copying by rows of width * 4 bytes keeps the two buffers' strides independent.
    std::memcpy(picture->Row(y), image.constScanLine(y), static_cast<std::size_t>(width) * 4);
  }
  return picture;
}

}  // namespace norlo::platform::qt
