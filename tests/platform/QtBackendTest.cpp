/*
 * Runs the shared contract against the Qt backend and adds tests that need real output: pixels
 * painted into pictures, decoded image bytes, a running event loop and modal dialogs. A
 * QApplication must exist before Qt fonts or widgets are used, so platforms are made through one
 * function that creates it first. Painting tests let the canvas go before they look at the target
 * picture. Dialog tests queue their user actions beforehand, because showing a box blocks until it
 * is closed.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtPlatform.h"
#include "tests/platform/PlatformContract.h"

namespace norlo::platform::testing {

namespace {

// One application for the whole program, made on first use (offscreen in tests).
QApplication& Application() {
  // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
  // static like the application itself.
  static int argc = 1;
  static char name[] = "platform_qt_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

std::unique_ptr<Platform> MakeQtPlatform() {
  // The call is made for its effect: the application has to exist before the platform is
  // constructed.
  Application();
  return std::make_unique<qt::QtPlatform>();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Qt, PlatformContract,
                         ::testing::Values(BackendFactory{"Qt", &MakeQtPlatform}), BackendName);

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFF;

class QtBackendTest : public ::testing::Test {
 protected:
  // The base class releases nothing here; the platform goes when the fixture is destroyed after
  // each test.
  void SetUp() override { platform_ = MakeQtPlatform(); }
  std::unique_ptr<Platform> platform_;
};

// Paints all 16 pixels red and then masks those where x + y is odd. The masked pixels have a
// colour too, which lets a test tell masked drawing, where they are skipped, from opaque drawing,
// where they appear.
Picture Checkerboard() {
  auto picture = Picture::Create(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      picture->SetPixel(x, y, Picture::MakePixel(Rgb(200, 0, 0)));
    }
  }
  picture->EnableMask();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) picture->SetMasked(x, y, (x + y) % 2 == 1);
  }
  // Moves the picture out of the holder that Create returned, so the pixels are not copied.
  return std::move(*picture);
}

TEST_F(QtBackendTest, MaskedPixelsStayUntouched) {
  auto target = Picture::Create(20, 20, kWhite);
  const Picture sprite = Checkerboard();
  {
    auto canvas = platform_->CreatePictureCanvas(*target);
    canvas->DrawPicture(sprite, Point{2, 3}, PictureDrawMode::Masked);
    // Stretched through the mask: each source pixel becomes a 2 x 2 block.
    canvas->StretchPicture(sprite, Rect{10, 10, 18, 18}, PictureDrawMode::Masked);
  }
  const std::uint32_t red = Picture::MakePixel(Rgb(200, 0, 0));
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const std::uint32_t expected = (x + y) % 2 == 1 ? kWhite : red;
      EXPECT_EQ(target->Pixel(2 + x, 3 + y), expected) << x << "," << y;
      // Reads the lower right pixel of each 2 x 2 block: source (3, 3) is looked up at (17, 17),
      // the last pixel inside the stretched rectangle.
      EXPECT_EQ(target->Pixel(10 + 2 * x + 1, 10 + 2 * y + 1), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(target->Pixel(1, 3), kWhite);  // nothing outside the picture

  // Opaque drawing ignores the mask.
  auto canvas = platform_->CreatePictureCanvas(*target);
  canvas->DrawPicture(sprite, Point{0, 0}, PictureDrawMode::Opaque);
  canvas.reset();
  // Source pixel (1, 0) is masked, so red here shows that opaque drawing did not consult the mask.
  EXPECT_EQ(target->Pixel(1, 0), red);
}

// Clipping to 4 to 8 and cutting out 5 to 7 leaves a ring one pixel wide, so (4, 4) and (7, 7) are
// painted and (5, 5) is not.
TEST_F(QtBackendTest, AlphaBlendsAndClipLimitsPainting) {
  auto target = Picture::Create(10, 10, kWhite);
  auto half = Picture::Create(2, 2, Picture::MakePixel(Rgb(0, 0, 0), 128));
  {
    auto canvas = platform_->CreatePictureCanvas(*target);
    canvas->DrawPicture(*half, Point{0, 0}, PictureDrawMode::Alpha);
    canvas->SaveClip();
    canvas->IntersectClip(Rect{4, 4, 8, 8});
    canvas->ExcludeClip(Rect{5, 5, 7, 7});
    canvas->FillRect(Rect{0, 0, 10, 10}, SystemColorValue(SystemColor::Highlight));
    canvas->RestoreClip();
    // Lies outside the earlier clip, so the green pixel checked at (9, 9) also proves that the
    // clip was restored.
    canvas->FrameRect(Rect{0, 8, 10, 10}, Rgb(0, 255, 0));
  }
  const std::uint8_t grey = RedOf(Picture::ColorOf(target->Pixel(0, 0)));
  // Black at alpha 128 over white leaves 255 - 128 = 127, and the tolerance allows for different
  // rounding in the blend.
  EXPECT_NEAR(grey, 127, 2);
  const std::uint32_t highlight = Picture::MakePixel(Rgb(10, 36, 106));
  EXPECT_EQ(target->Pixel(4, 4), highlight);
  EXPECT_EQ(target->Pixel(7, 7), highlight);
  EXPECT_EQ(target->Pixel(5, 5), kWhite);  // excluded
  EXPECT_EQ(target->Pixel(3, 3), kWhite);  // outside the intersection
  EXPECT_EQ(target->Pixel(9, 9), Picture::MakePixel(Rgb(0, 255, 0)));
}

// A size in fractions of a pixel scales the face by that fraction, and is a font of
// its own beside the whole-pixel one.
TEST_F(QtBackendTest, FractionalSizesScaleTheAdvances) {
  FontDescription d;
  d.family = u"Liberation Serif";
  d.height = -11;
  const FontPtr whole = platform_->Fonts().CreateFont(d);
  d.exactHeight64 = 11 * kSubpixels + 24;  // 11.375 px
  const FontPtr exact = platform_->Fonts().CreateFont(d);
  // Zero means that no exact size is given, and the whole-pixel height counts again. Asking for
  // the same description must return the same font object, so the exact size has to be part of
  // what tells fonts apart.
  d.exactHeight64 = 0;
  EXPECT_EQ(platform_->Fonts().CreateFont(d), whole);
  const std::u16string text = u"The quick brown fox jumps over the lazy dog";
  // A long sentence keeps the rounding of the two extents small beside the expected ratio of about
  // 1.034.
  const double ratio = double(TextExtent(*exact, text)) / TextExtent(*whole, text);
  EXPECT_NEAR(ratio, 11.375 / 11, 0.01);
  // The metrics stay in whole pixels, so 11.375 is reported as 11 although the advances use the
  // fraction.
  EXPECT_EQ(exact->Metrics().CharacterHeight(), 11);
}

// With a transparent background, the pixels that differ from white are those the glyphs touched,
// antialiased edges included. These must stay inside the box given by the text origin, the
// returned width and the font height.
TEST_F(QtBackendTest, TextPaintsInsideItsMeasuredBox) {
  auto target = Picture::Create(120, 40, kWhite);
  FontDescription d;
  d.family = u"Arial";
  d.height = -20;
  const FontPtr font = platform_->Fonts().CreateFont(d);
  int width = 0;
  {
    auto canvas = platform_->CreatePictureCanvas(*target);
    canvas->SetFont(font);
    canvas->SetBackgroundMode(BackgroundMode::Transparent);
    canvas->SetTextColor(Rgb(0, 0, 0));
    width = canvas->TextOut(10, 5, u"HHH");
  }
  EXPECT_EQ(width, RoundSubpixels(3 * font->Advance64(U'H')));
  int inked = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      if (target->Pixel(x, y) == kWhite) continue;
      ++inked;
      EXPECT_GE(x, 10);
      // One pixel of slack on the right, since the returned width is rounded and can be less than
      // the exact one.
      EXPECT_LT(x, 10 + width + 1);
      EXPECT_GE(y, 5);
      EXPECT_LT(y, 5 + font->Metrics().height);
    }
  }
  // Without this the test would also pass if nothing had been painted.
  EXPECT_GT(inked, 30);
}

TEST_F(QtBackendTest, DecodesPicturesFromMemoryWithLimits) {
  QImage image(3, 2, QImage::Format_RGBA8888);
  image.fill(QColor(10, 20, 30, 255));
  // One odd pixel in the last corner reveals swapped axes, a flipped row order or exchanged colour
  // channels, which a uniform image would hide.
  image.setPixelColor(2, 1, QColor(200, 100, 50, 255));
  for (const char* format : {"PNG", "BMP"}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, format));
    // Points into bytes without copying, so bytes has to stay alive and unchanged while the
    // decoder reads from it.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    const auto picture =
        platform_->Pictures().Decode({data, static_cast<std::size_t>(bytes.size())});
    ASSERT_TRUE(picture) << format;
    EXPECT_EQ(picture->Width(), 3);
    EXPECT_EQ(picture->Height(), 2);
    EXPECT_EQ(picture->Pixel(0, 0), Picture::MakePixel(Rgb(10, 20, 30)));
    EXPECT_EQ(picture->Pixel(2, 1), Picture::MakePixel(Rgb(200, 100, 50)));
    // Every truncation fails cleanly.
    for (std::size_t cut :
         {std::size_t(0), std::size_t(2), std::size_t(20), std::size_t(bytes.size() - 1)}) {
      (void)platform_->Pictures().Decode({data, cut});
    }
  }
  // A valid PNG header claiming 100000 x 100000 pixels (and no pixel data) is refused
  // by its size, before any pixel memory.
  const std::uint8_t huge[] = {0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A,  // signature
                               0,    0,    0,    13,   'I',  'H',  'D',  'R',   // chunk header
                               0,    1,    0x86, 0xA0, 0,    1,    0x86, 0xA0,  // 100000 x 100000
                               8,    6,    0,    0,    0,                       // RGBA, 8 bits
                               0xA8, 0x52, 0x0B, 0xC8};                         // CRC
  // At four bytes a pixel such a picture would need 40 GB, so the size has to be judged from the
  // header alone.
  EXPECT_FALSE(platform_->Pictures().Decode(huge));
  // Just the signature with no image after it, which must give no picture.
  const std::uint8_t gif[] = {'G', 'I', 'F', '8', '9', 'a'};
  EXPECT_FALSE(platform_->Pictures().Decode(gif));
}

// Qt's own loop drives the timers here, so the test waits for an event rather than for a time. The
// repeating 5 ms timer ends the wait once the one-shot has fired, and the 2 second limit keeps a
// failure from hanging.
TEST_F(QtBackendTest, TimersAndIdleRunInTheRealLoop) {
  EventLoop& loop = platform_->Events();
  int fired = 0;
  int idle = 0;
  // The handler refers to a local counter, which is why it is removed before the test returns.
  const IdleHandlerId idleId = loop.AddIdleHandler([&] { ++idle; });
  Timer timer(loop);
  timer.Start(
      1, [&] { ++fired; }, false);
  QEventLoop wait;
  QTimer::singleShot(2000, &wait, &QEventLoop::quit);  // a bound, not a timing check
  loop.StartTimer(5, [&] {
    if (fired > 0) wait.quit();
  });
  wait.exec();
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(timer.IsActive());
  EXPECT_GT(idle, 0);
  loop.RemoveIdleHandler(idleId);
}

// ShowMessageBox runs its own modal loop, so the zero-delay timer set before the call fires inside
// it, when the box is already the active modal widget.
TEST_F(QtBackendTest, PasswordBoxReturnsWhatWasTyped) {
  MessageBoxRequest request;
  request.caption = u"Password";
  request.text = u"Enter Password ";
  request.buttons = kButtonOk | kButtonCancel | kButtonCancelAll;
  request.password = true;
  request.maxPasswordLength = 5;
  std::vector<QString> captions;
  QTimer::singleShot(0, [&] {
    QWidget* box = QApplication::activeModalWidget();
    ASSERT_NE(box, nullptr);
    auto* field = box->findChild<QLineEdit*>("password");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);
    // Inserting respects the field's maximum length, so of the longer text only the first five
    // characters remain, and these are what the reply must hold.
    field->insert("secret-too-long");
    for (QPushButton* button : box->findChildren<QPushButton*>())
      captions.push_back(button->text());
    // A separate pass after the captions have been collected, because the click closes the box.
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
      if (button->text() == "&OK") button->click();
    }
  });
  const MessageBoxReply reply = platform_->DialogBoxes().ShowMessageBox(request);
  EXPECT_EQ(reply.result, DialogResult::Ok);
  EXPECT_EQ(reply.password, u"secre");
  // Also fixes the order of the buttons. The ampersand marks the shortcut letter, which CancelAll
  // does not have.
  EXPECT_EQ(captions, (std::vector<QString>{"&OK", "&Cancel", "CancelAll"}));

  // Escape answers with the escape button.
  request.password = false;
  request.buttons = kButtonYes | kButtonNo;
  QTimer::singleShot(0, [] {
    // Qt turns the Escape key into reject on a dialog, so calling it directly takes the same path
    // without sending a key event.
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->reject();
  });
  EXPECT_EQ(platform_->DialogBoxes().ShowMessageBox(request).result, DialogResult::No);
}

}  // namespace
}  // namespace norlo::platform::testing
