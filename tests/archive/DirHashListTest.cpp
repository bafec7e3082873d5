// The directory's name index: a whole directory added at once finds every
// name where one Add after another would, duplicates included.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "archive/TZADirHashList.h"

namespace norlo::archive::test {
namespace {

std::unique_ptr<zip::TZAIRec> Entry(const std::string& name) {
  auto rec = std::make_unique<zip::TZAIRec>(nullptr);
  rec->fHeaderName = name;
  return rec;
}

TEST(TZADirHashListTest, AddingAllAtOnceIndexesAsAddingOneByOne) {
  // Enough names to share chains, with later duplicates that differ in case
  // or separator only and must be left out.
  std::vector<std::unique_ptr<zip::TZAIRec>> entries;
  for (int i = 0; i < 5000; ++i)
    entries.push_back(Entry("docs/page" + std::to_string(i) + ".html"));
  for (int i = 0; i < 5000; i += 7)
    entries.push_back(Entry("DOCS\\PAGE" + std::to_string(i) + ".HTML"));
  const int duplicates = static_cast<int>(entries.size()) - 5000;

  TZADirHashList all;
  all.SetSize(static_cast<int64_t>(entries.size()));
  EXPECT_EQ(all.AddAll(entries), duplicates);

  TZADirHashList single;
  single.SetSize(static_cast<int64_t>(entries.size()));
  int leftOut = 0;
  for (size_t i = 0; i < entries.size(); ++i)
    if (single.Add(entries[i].get(), static_cast<int>(i)) != nullptr) ++leftOut;
  EXPECT_EQ(leftOut, duplicates);

  for (size_t i = 0; i < entries.size(); ++i) {
    const std::u16string& name = entries[i]->GetFileName();
    const int expected = i < 5000 ? static_cast<int>(i) : static_cast<int>(i - 5000) * 7;
    ASSERT_EQ(all.Find(name), expected) << i;
    ASSERT_EQ(single.Find(name), expected) << i;
  }
  EXPECT_EQ(all.Find(u"docs/page5000.html"), -1);
  // An index of nothing finds nothing.
  TZADirHashList empty;
  EXPECT_EQ(empty.AddAll({}), 0);
  EXPECT_EQ(empty.Find(u"docs/page1.html"), -1);
}

}  // namespace
}  // namespace norlo::archive::test
