// A 480 x 360 animation of 60 frames (a moving gradient with a transparent
// hole, so frames compose over each other), by our decoder and by Qt's GIF
// reader on the same bytes:
//   FirstFrame  what showing the picture costs: the GIF read and its first
//               complete frame (ours composes the others when they are shown)
//   AllFrames   every frame complete, in order, as one pass of the animation
// The "composed_bytes" counter is what our composed frames hold at the end.

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstdint>
#include <string>

#include "html/images/TGIFImage.h"
#include "tests/support/gif/GifWriter.h"

namespace {

// Times two decoders on one animated GIF that is generated in memory. The file is built on first
// use, before either timing loop starts, and kept for the whole process, so both benchmarks read
// the same bytes and neither pays for the encoding. Each iteration decodes the whole animation and
// compares the number of frames with kFrames, turning a mismatch into a benchmark error. Both
// report compressed bytes per second.
constexpr int kWidth = 480, kHeight = 360, kFrames = 60;

const std::string& LargeAnimatedGif() {
  static const std::string gif = [] {
    norlo::test::GifSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    // Each of the 256 entries is a distinct colour; entry 100, for example, is 0x649BBC.
    for (int i = 0; i < 256; ++i)
      spec.globalPalette.push_back(std::uint32_t((i << 16) | ((255 - i) << 8) | ((i * 7) & 0xFF)));
    spec.loopCount = 0;
    for (int f = 0; f < kFrames; ++f) {
      norlo::test::GifFrameSpec frame;
      frame.width = kWidth;
      frame.height = kHeight;
      frame.graphicControl = true;
      frame.delay = 4;
      // Index 0 is the one written inside the hole, and disposal 1 leaves the earlier frame in
      // place, so the hole shows what was drawn before.
      frame.transparentIndex = 0;
      frame.disposal = 1;
      frame.indexes.resize(std::size_t(kWidth) * kHeight);
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
          // The hole is a disc around (240, 180), tested with squared distances. Its radius grows
          // from 40 to 99, so each frame uncovers a thin ring of older pixels.
          const int dx = x - kWidth / 2, dy = y - kHeight / 2;
          const bool hole = dx * dx + dy * dy < (40 + f) * (40 + f);
          // Outside the hole the index stays within 1 to 255 and never meets the transparent 0: x
          // 479, y 359, f 59 gives 1 + 466 % 255 = 212.
          frame.indexes[std::size_t(y) * kWidth + std::size_t(x)] =
              hole ? 0 : std::uint8_t(1 + (x / 3 + y / 5 + f * 4) % 255);
        }
      spec.frames.push_back(std::move(frame));
    }
    return norlo::test::WriteGif(spec);
  }();
  return gif;
}

std::span<const std::uint8_t> GifBytes() {
  const std::string& gif = LargeAnimatedGif();
  return {reinterpret_cast<const std::uint8_t*>(gif.data()), gif.size()};
}

void Report(benchmark::State& state, std::int64_t composedBytes) {
  state.SetBytesProcessed(std::int64_t(state.iterations()) *
                          std::int64_t(LargeAnimatedGif().size()));
  state.counters["frames"] = kFrames;
  if (composedBytes >= 0) state.counters["composed_bytes"] = double(composedBytes);
}

// Our decoder, then the first Frames frames shown in order.
void OurRead(benchmark::State& state, int Frames) {
  std::int64_t kept = 0;
  for (auto _ : state) {
    bool single = false;
    auto image = norlo::DecodeGifImage(GifBytes(), single);
    if (!image || image->NumFrames() != kFrames) {
      state.SkipWithError("decoding failed");
      break;
    }
    for (int f = 0; f < Frames; ++f)
      benchmark::DoNotOptimize(image->Frames().Picture(f)->Pixels().data());
    kept = image->Frames().KeptBytes();
  }
  Report(state, kept);
}

void BM_OurGifFirstFrame(benchmark::State& state) {
  OurRead(state, 1);
}
BENCHMARK(BM_OurGifFirstFrame)->Unit(benchmark::kMillisecond);

void BM_OurGifAllFrames(benchmark::State& state) {
  OurRead(state, kFrames);
}
BENCHMARK(BM_OurGifAllFrames)->Unit(benchmark::kMillisecond);

// Qt's reader, reading at most Frames frames.
void QtRead(benchmark::State& state, int Frames) {
  const std::string& gif = LargeAnimatedGif();
  const QByteArray data = QByteArray::fromRawData(gif.data(), qsizetype(gif.size()));
  for (auto _ : state) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    int frames = 0;
    QImage image;
    while (frames < Frames && reader.read(&image)) {
      ++frames;
      benchmark::DoNotOptimize(image.constBits());
    }
    if (frames != Frames) state.SkipWithError("Qt read a different number of frames");
  }
  Report(state, -1);
}

void BM_QtGifFirstFrame(benchmark::State& state) {
  QtRead(state, 1);
}
BENCHMARK(BM_QtGifFirstFrame)->Unit(benchmark::kMillisecond);

void BM_QtGifAllFrames(benchmark::State& state) {
  QtRead(state, kFrames);
}
BENCHMARK(BM_QtGifAllFrames)->Unit(benchmark::kMillisecond);

}  // namespace
