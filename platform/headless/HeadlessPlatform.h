#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/headless/HeadlessClipboard.h"
#include "platform/headless/HeadlessCursors.h"
#include "platform/headless/HeadlessDialogs.h"
#include "platform/headless/HeadlessEventLoop.h"
#include "platform/headless/HeadlessFontFactory.h"
#include "platform/headless/HeadlessSettings.h"
#include "platform/headless/RecordingCanvas.h"

namespace norlo::platform::headless {

// Decodes no BMP, JPEG or PNG and reads no SVG (DecodeVector keeps the default answer,
// nullptr): there is no picture codec without Qt, so every such picture shows the
// broken-picture sign here. Engine tests build Picture objects directly or use their
// own GIFs.
class HeadlessPictureDecoder : public PictureDecoder {
 public:
  std::optional<Picture> Decode(std::span<const std::uint8_t> bytes) override;
  int CallCount() const { return calls_; }

 private:
  int calls_ = 0;
};

// The deterministic backend for engine tests: synthetic fonts (HeadlessFont), a manual
// clock, an in-memory clipboard, recorded message boxes and recording canvases.
// Installs itself process-wide for its lifetime.
class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform();
  ~HeadlessPlatform() override;

  HeadlessFontFactory& Fonts() override { return fonts_; }
  HeadlessEventLoop& Events() override { return events_; }
  HeadlessClipboard& SystemClipboard() override { return clipboard_; }
  HeadlessDialogs& DialogBoxes() override { return dialogs_; }
  HeadlessCursors& Cursors() override { return cursors_; }
  const HeadlessSettings& Settings() const override { return settings_; }
  HeadlessSettings& MutableSettings() { return settings_; }
  HeadlessPictureDecoder& Pictures() override { return pictures_; }
  // A RecordingCanvas the size of the picture (the picture itself is not touched).
  std::unique_ptr<Canvas> CreatePictureCanvas(Picture& target) override;

 private:
  HeadlessFontFactory fonts_;
  HeadlessEventLoop events_;
  HeadlessClipboard clipboard_;
  HeadlessDialogs dialogs_;
  HeadlessCursors cursors_;
  HeadlessSettings settings_;
  HeadlessPictureDecoder pictures_;
  PlatformInstallation installation_;
};

}  // namespace norlo::platform::headless
