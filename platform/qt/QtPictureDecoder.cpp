/*
 * Decodes bitmap data into a Picture and passes vector data on to QtVectorPicture. Decode picks
 * the Qt reader from the sniffed format, checks the size, reads, converts to four bytes per pixel
 * and copies row by row; a failed step gives nullopt.
 */
#include "platform/qt/QtPictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <climits>
#include <cstring>

#include "platform/qt/QtVectorPicture.h"

namespace norlo::platform::qt {

// The limit is static in QImageReader, so it holds for the whole process, not just for this
// decoder.
QtPictureDecoder::QtPictureDecoder() {
  // In megabytes; a little above what Picture accepts (pixels at 4 bytes, plus Qt's own
  // conversion buffer).
  QImageReader::setAllocationLimit(static_cast<int>(Picture::kMaxPixels * 4 * 2 / (1024 * 1024)));
}

std::optional<Picture> QtPictureDecoder::Decode(std::span<const std::uint8_t> bytes) {
  const char* format = nullptr;
  switch (SniffPictureFormat(bytes)) {
    case PictureFormat::Bmp: format = "bmp"; break;
    case PictureFormat::Jpeg: format = "jpeg"; break;
    case PictureFormat::Png: format = "png"; break;
    default: return std::nullopt;
  }
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  // fromRawData makes no copy, so bytes must stay alive while the reader works; the result owns
  // its own pixels.
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<qsizetype>(bytes.size()));
  QBuffer buffer;
  buffer.setData(data);
  if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
  QImageReader reader(&buffer, format);
  // Keeps the stored orientation, so width and height are not swapped after the size check.
  reader.setAutoTransform(false);
  const QSize size = reader.size();
  if (!size.isValid() || !Picture::IsAcceptableSize(size.width(), size.height())) {
    return std::nullopt;
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) return std::nullopt;
  if (!Picture::IsAcceptableSize(image.width(), image.height())) return std::nullopt;
  image = image.convertToFormat(QImage::Format_RGBA8888);
  auto picture = Picture::Create(image.width(), image.height());
  // A conversion that ran out of memory leaves a null image, caught here before the copy.
  if (!picture || image.isNull()) return std::nullopt;
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(picture->Row(y), image.constScanLine(y),
                static_cast<std::size_t>(image.width()) * 4);
  }
  return picture;
}

std::unique_ptr<VectorPicture> QtPictureDecoder::DecodeVector(std::span<const std::uint8_t> bytes) {
  return QtVectorPicture::Read(bytes);
}

}  // namespace norlo::platform::qt
