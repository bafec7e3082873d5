/*
 * Counts each decode and answers it with no picture, makes recording canvases of a picture's size,
 * and installs the platform on construction.
 */
#include "platform/headless/HeadlessPlatform.h"

namespace norlo::platform::headless {

std::optional<Picture> HeadlessPictureDecoder::Decode(std::span<const std::uint8_t>) {
  ++calls_;
  return std::nullopt;
}

// installation_ is declared last, so it is built after the services and destroyed before them.
HeadlessPlatform::HeadlessPlatform() : installation_(*this) {}

HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<Canvas> HeadlessPlatform::CreatePictureCanvas(Picture& target) {
  return std::make_unique<RecordingCanvas>(target.Width(), target.Height());
}

}  // namespace norlo::platform::headless
