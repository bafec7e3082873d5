// The component's side of the library protocol, driven by a scripted fake
// library: result mapping, messages, skips, passwords, arguments and the
// stream entry.
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/archive/ZipArchiveFixture.h"

namespace norlo::archive::test {
namespace {

class LibraryProtocolTest : public ZipArchiveFixture {
 protected:
  LibraryProtocolTest() {
    norlo::testing::ZipWriter w;
    w.Add("page.html", "page");
    w.Add("where", "the member the fake asks about");
    w.comment = "the comment";
    bytes_ = w.Build();
    OpenBytes(bytes_);
    zip_.DLLDirectory = LibraryFolder("fake");
  }

  std::string bytes_;
};

TEST_F(LibraryProtocolTest, ResultCodesMapToMessages) {
  struct Case {
    int result;
    int code;
    const char16_t* text;
    bool boxed;
  } cases[] = {
      {-1, 11007, u"User canceled operation", false},
      {-2, 11007, u"User canceled operation", false},
      {-3, 11651, u"Callback exception", true},
      {-6, 11654, u"Fatal error", true},
      {-15, 11663, u"File not found!", true},
      {-35, 11683, u"Duplicate internal name", true},
      {-36, 10124, u"critical DLL Error 36", true},
      {-1000, 10124, u"critical DLL Error 1000", true},
      {0, 0, u"", false},
      {2, 0, u"", false},  // anything but exactly one member is no result
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    platform_.DialogBoxes().ClearShown();
    const std::string script = "result:" + std::to_string(c.result);
    EXPECT_EQ(zip_.ExtractFileToStream(std::u16string(script.begin(), script.end())), nullptr);
    EXPECT_EQ(zip_.ZipStream().Size(), 0);
    EXPECT_EQ(zip_.ErrCode(), c.code);
    EXPECT_EQ(zip_.ErrMessage(), c.text);
    EXPECT_EQ(Boxes().size(), c.boxed ? 1u : 0u);
  }
}

TEST_F(LibraryProtocolTest, LibraryMessagesAreRecordedNotShown) {
  std::vector<std::u16string> seen;
  zip_.Events.OnMessage = [&](TCustomZipArchive19&, int, const std::u16string& text) {
    seen.push_back(text);
  };
  EXPECT_EQ(Extract(u"message:15:gone.html"), "<none>");
  EXPECT_EQ(zip_.ErrCode(), 11663);
  EXPECT_EQ(zip_.ErrMessage(), u"gone.html");
  // Bits 8-10 at 2 or more with bit 11: the message's own text goes in front.
  EXPECT_EQ(Extract(u"message:0xA0F:gone.html"), "<none>");
  EXPECT_EQ(zip_.ErrMessage(), u"File not found!gone.html");
  // Codes past 35 are fatal errors.
  EXPECT_EQ(Extract(u"message:40:bad"), "<none>");
  EXPECT_EQ(zip_.ErrCode(), 11654);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(seen.back(), u"bad");
}

// A run that fails with the code of a message whose reason the library gave
// fails with that reason; any other code keeps its own text.
TEST_F(LibraryProtocolTest, TheLibrarysReasonBecomesTheMessageOfItsFailure) {
  struct Case {
    const char16_t* script;
    int code;
    const char16_t* text;
  } cases[] = {
      {u"fail:27:27:member is encrypted", 11675, u"member is encrypted"},
      {u"fail:4:4:member is larger than 256 MiB", 11652, u"member is larger than 256 MiB"},
      {u"fail:0x81B:27:flag bits above the code", 11675, u"flag bits above the code"},
      {u"fail:9:27:a reason for another code", 11675, u"Error "},
      {u"fail:27:27:", 11675, u"Error "},  // an empty reason is none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script, c.script + std::char_traits<char16_t>::length(c.script)));
    platform_.DialogBoxes().ClearShown();
    EXPECT_EQ(zip_.ExtractFileToStream(c.script), nullptr);
    EXPECT_EQ(zip_.ErrCode(), c.code);
    EXPECT_EQ(zip_.ErrMessage(), c.text);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, c.text);
  }
  // A reason is kept for its run only.
  EXPECT_EQ(zip_.ExtractFileToStream(u"result:-27"), nullptr);
  EXPECT_EQ(zip_.ErrMessage(), u"Error ");
}

TEST_F(LibraryProtocolTest, SkipsCountAsErrorsOnlyWhenNotAllowed) {
  std::vector<int> types;
  zip_.Events.OnSkipped = [&](TCustomZipArchive19&, const std::u16string& item, int type, int) {
    EXPECT_EQ(item, u"skipped.htm");
    types.push_back(type);
  };
  EXPECT_EQ(Extract(u"skip:11:15"), "skipped");  // not found: allowed
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Extract(u"skip:16:0"), "<none>");  // read error: not allowed, the library fails
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, u"Error reading file!");
  EXPECT_EQ(types, (std::vector<int>{11, 16}));
}

TEST_F(LibraryProtocolTest, PasswordRequestsAskTheUser) {
  using platform::DialogResult;
  struct Case {
    DialogResult button;
    std::u16string typed;
    std::string answer;
  } cases[] = {
      {DialogResult::Ok, u"secret", "1:15:secret"}, {DialogResult::Ok, u"", "2:0"},
      {DialogResult::Cancel, u"x", "2:15"},         {DialogResult::CancelAll, u"", "3:15"},
      {DialogResult::None, u"", "-3:15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    platform_.DialogBoxes().ClearShown();
    platform_.DialogBoxes().QueueReply({c.button, c.typed});
    const std::string got = Extract(u"password");
    EXPECT_EQ(got.substr(0, c.answer.size()), c.answer);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, u"Password");
    EXPECT_EQ(Boxes()[0].text, u"Enter Password ");
    EXPECT_TRUE(Boxes()[0].password);
    EXPECT_EQ(Boxes()[0].maxPasswordLength, 80);
  }
}

TEST_F(LibraryProtocolTest, UnattendedNeverShowsABox) {
  zip_.Unattended = true;
  EXPECT_EQ(Extract(u"password"), "2:0");
  EXPECT_EQ(zip_.ErrCode(), 10151);
  EXPECT_EQ(Extract(u"result:-6"), "<none>");
  EXPECT_EQ(Extract(u"*"), "<none>");
  zip_.DLLDirectory = u"/nonexistent-folder/libNorloZip190.so";
  EXPECT_EQ(Extract(u"page.html"), "<none>");
  EXPECT_EQ(zip_.ErrCode(), 10650);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LibraryProtocolTest, ArgumentRequests) {
  EXPECT_EQ(Extract(u"args"), "target;0:args;1;0;-5;0/0;the comment;-5");
}

TEST_F(LibraryProtocolTest, HeaderPositionsComeFromTheDirectory) {
  // The second central header in the file is the one of "where"; specs
  // past the end or before the start get nothing.
  const std::string signature("PK\x01\x02", 4);
  const size_t second = bytes_.find(signature, bytes_.find(signature) + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(Extract(u"where"), "1:" + std::to_string(second) + ",0:-1,0:-1,");
}

TEST_F(LibraryProtocolTest, StreamEntryServesTheOutputStream) {
  const std::string out = Extract(u"stream");
  const size_t bar = out.find('|');
  ASSERT_NE(bar, std::string::npos) << out;
  // "abc", a gap of zeros up to position 10, then "Z".
  EXPECT_EQ(out.substr(0, bar), std::string("abc\0\0\0\0\0\0\0Z", 11));
  // identify, open, write, seek past the end, write, 64-bit seek and its
  // position, negative seek, seek, negative read and its count, null-buffer
  // read and write, read of 2 and its bytes, over-long read and its count,
  // unknown operation, seek to the end and its position.
  EXPECT_EQ(out.substr(bar + 1), "1,1,1,1,1,1,4294967298,0,1,0,0,0,0,1,bc,0,8,0,1,11");
}

TEST_F(LibraryProtocolTest, StreamLendsItsEndForWritingInPlace) {
  // lend 5 and its count, commit, commit past the loan, lend, a seek ends
  // the loan, so its commit fails, lend away from the end, lend a negative count.
  EXPECT_EQ(Extract(u"lend:1000"), "hello|1,1,5,1,0,1,1,0,0,0,");
  // The expected size sized the stream once.
  EXPECT_EQ(zip_.ZipStream().Capacity(), 1000);
}

TEST_F(LibraryProtocolTest, RecordsWithWrongChecksAreRefused) {
  EXPECT_EQ(Extract(u"checks"), "-5,-5,-1");
}

TEST_F(LibraryProtocolTest, HandlerExceptionBecomesACallbackError) {
  zip_.Events.OnProgress = [](TCustomZipArchive19&, TProgDetails&) {
    throw std::runtime_error("boom");
  };
  EXPECT_EQ(Extract(u"progress"), "<none>");
  EXPECT_EQ(zip_.ErrMessage(), u"Callback exception #1 \"boom\"");
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, u"Callback exception #1 \"boom\"");
}

TEST_F(LibraryProtocolTest, CancelFromTheTerminateCheckStopsTheLibrary) {
  zip_.Events.OnCheckTerminate = [](TCustomZipArchive19&, bool& cancel) { cancel = true; };
  EXPECT_EQ(Extract(u"progress"), "<none>");
  EXPECT_EQ(zip_.ErrCode(), 11007);
  EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace norlo::archive::test
