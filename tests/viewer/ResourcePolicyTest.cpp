// A viewer whose host gives it a resource policy reads the sheets and pictures
// of its pages only through that policy: names as the page writes them, sheets'
// own references taken against the sheet, and nothing from the disk when the
// policy has no answer, though the current folder holds files of those names.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "html/core/TResourcePolicy.h"
#include "tests/platform/TempFolder.h"
#include "tests/viewer/EngineViewerFixture.h"
#include "tests/viewer/PicturePageFixture.h"

namespace norlo::testing {
namespace {

class RecordingPolicy : public TResourcePolicy {
 public:
  bool ReadResource(const std::u16string& Name, std::string& Bytes,
                    std::int64_t MaxBytes) override {
    Asked.push_back(Name);
    Caps[Name] = MaxBytes;
    const auto It = Held.find(Name);
    if (It == Held.end()) return false;
    Bytes = It->second;
    return true;
  }
  std::map<std::u16string, std::string> Held;
  std::vector<std::u16string> Asked;
  std::map<std::u16string, std::int64_t> Caps;
};

class ResourcePolicyTest : public EngineViewerTest {
 protected:
  ResourcePolicyTest() {
    // The current folder holds what the page names; only a viewer without a
    // policy may read it.
    std::ofstream(Here.File("theme.css")) << "p { margin-top: 400px }";
    std::ofstream(Here.File("pic.gif"), std::ios::binary) << Gif(30, 20);
    Before = std::filesystem::current_path();
    std::filesystem::current_path(Here.Path());
  }
  ~ResourcePolicyTest() override { std::filesystem::current_path(Before); }

  bool PictureShows(const std::u16string& Id) {
    auto* Image = dynamic_cast<TImageObj*>(Document->Root().IDNameList.Find(Id));
    return Image && Image->ImageKnown && !Image->ShowsBroken();
  }

  static constexpr const char* kPage =
      "<link rel=stylesheet href=\"theme.css\"><p>text<img id=pic src=\"pic.gif\">";
  platform::testing::TempFolder Here;
  std::filesystem::path Before;
  RecordingPolicy Policy;
};

TEST_F(ResourcePolicyTest, APolicyWithoutAnAnswerLeavesTheFileOfThatNameUnread) {
  // Without a policy the viewer reads the current folder's files: the page
  // below proves they are there to be read.
  Load(kPage);
  EXPECT_GT(Viewer->MaxVertical(), 400);
  EXPECT_TRUE(PictureShows(u"PIC"));

  Viewer->SetResourcePolicy(&Policy);
  Load(kPage);
  EXPECT_LT(Viewer->MaxVertical(), 100);
  EXPECT_FALSE(PictureShows(u"PIC"));
  EXPECT_EQ(Policy.Asked, (std::vector<std::u16string>{u"theme.css", u"pic.gif"}));

  // Events come first; what they leave goes to the policy, not to the disk.
  int Requests = 0;
  Viewer->OnhtStreamRequest = [&](const std::u16string&, std::string&) {
    return ++Requests, false;
  };
  Viewer->OnImageRequest = [&](const std::u16string&, TImageStream&) { ++Requests; };
  Policy.Asked.clear();
  Load("<link rel=stylesheet href=\"theme.css\"><p>text<img id=pic src=\"other.gif\">");
  EXPECT_EQ(Requests, 2);
  EXPECT_EQ(Policy.Asked, (std::vector<std::u16string>{u"theme.css", u"other.gif"}));
  EXPECT_LT(Viewer->MaxVertical(), 100);
}

TEST_F(ResourcePolicyTest, SheetsAndPicturesComeFromThePolicyUnderTheirWrittenNames) {
  Policy.Held[u"css/main.css"] = "@import \"more.css\"; p { margin-top: 300px }";
  Policy.Held[u"css/more.css"] = "p { padding-top: 200px }";
  Policy.Held[u"pic.gif?v=2"] = Gif(30, 20);
  Viewer->SetResourcePolicy(&Policy);
  Load("<link rel=stylesheet href=\"css/main.css\"><p>text<img id=pic src=\"pic.gif?v=2\">");
  EXPECT_GT(Viewer->MaxVertical(), 500);
  EXPECT_TRUE(PictureShows(u"PIC"));
  // Each read is capped as the engine caps sheets and picture files.
  EXPECT_EQ(Policy.Caps[u"css/main.css"], 4 * 1024 * 1024);
  EXPECT_EQ(Policy.Caps[u"pic.gif?v=2"], 64 * 1024 * 1024);
}

}  // namespace
}  // namespace norlo::testing
