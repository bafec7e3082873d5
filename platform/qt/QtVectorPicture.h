#pragma once

#include <memory>
#include <span>

#include "platform/VectorPicture.h"

class QSvgRenderer;

namespace norlo::platform::qt {

// An SVG drawing through Qt's SVG renderer. The document is parsed once; each Render
// draws it anew at the size asked for.
class QtVectorPicture : public VectorPicture {
 public:
  // Nullptr when Qt cannot read the document.
  static std::unique_ptr<QtVectorPicture> Read(std::span<const std::uint8_t> bytes);
  ~QtVectorPicture() override;

  Size DefaultSize() const override;
  std::optional<Picture> Render(int width, int height) const override;

 private:
  explicit QtVectorPicture(std::unique_ptr<QSvgRenderer> renderer);

  std::unique_ptr<QSvgRenderer> renderer_;
};

}  // namespace norlo::platform::qt
