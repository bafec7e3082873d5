// The paint index must hand out exactly the items a walk over the whole list
// would paint, in the same order, however the items' bands lie.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "html/layout/PaintIndex.h"

namespace norlo::test {
namespace {

class SpanItem : public TSectionBase {
 public:
  explicit SpanItem(PaintSpan S) : TSectionBase(nullptr, pdUnassigned), Span(S) {}
  PaintSpan PaintExtent() const override { return Span; }
  PaintSpan Span;
};

struct Fixture {
  std::vector<std::unique_ptr<SpanItem>> Owned;
  std::vector<TSectionBase*> Items;
  void Add(PaintSpan S) {
    Owned.push_back(std::make_unique<SpanItem>(S));
    Items.push_back(Owned.back().get());
  }
  std::vector<TSectionBase*> Indexed(const TPaintIndex& Index, long long From, long long To) const {
    std::vector<TSectionBase*> out;
    Index.ForEachMeeting(Items, From, To, [&](TSectionBase* I) { out.push_back(I); });
    return out;
  }
  std::vector<TSectionBase*> Walked(long long From, long long To) const {
    std::vector<TSectionBase*> out;
    for (TSectionBase* I : Items) {
      const PaintSpan S = I->PaintExtent();
      if (S.Unbounded() || S.Meets(From, To)) out.push_back(I);
    }
    return out;
  }
};

// Mostly in row order, as flows are, with floats reaching down, items pulled
// up, empty items and items placed anywhere mixed in; lists short and long.
TEST(PaintIndex, FindsWhatAWalkFindsInPaintOrder) {
  std::mt19937 rng(19);
  for (int round = 0; round < 300; ++round) {
    Fixture f;
    const int n = std::uniform_int_distribution<int>(0, 60)(rng);
    int y = 0;
    for (int i = 0; i < n; ++i) {
      const int kind = std::uniform_int_distribution<int>(0, 9)(rng);
      const int h = std::uniform_int_distribution<int>(0, 80)(rng);
      if (kind == 0)
        f.Add(PaintSpan::Everywhere());
      else if (kind == 1)
        f.Add(PaintSpan{});
      else if (kind == 2)
        f.Add(PaintSpan::Rows(y - 300, y + h));  // pulled up over earlier items
      else if (kind == 3)
        f.Add(PaintSpan::Rows(y, y + 1000));  // a float reaching far down
      else
        f.Add(PaintSpan::Rows(y, y + h));
      y += h;
    }
    TPaintIndex index;
    index.Build(f.Items);
    for (int q = 0; q < 20; ++q) {
      const long long from = std::uniform_int_distribution<long long>(-400, y + 400)(rng);
      const long long to = from + std::uniform_int_distribution<long long>(0, 300)(rng);
      ASSERT_EQ(f.Indexed(index, from, to), f.Walked(from, to))
          << "round " << round << ", " << n << " items, rows " << from << ".." << to;
    }
  }
}

TEST(PaintIndex, CoversTheBandsOfAllItemsAndRepaintsAListThatChanged) {
  Fixture f;
  for (int i = 0; i < 40; ++i) f.Add(PaintSpan::Rows(i * 10, i * 10 + 10));
  f.Add(PaintSpan::Rows(-50, 5));
  TPaintIndex index;
  index.Build(f.Items);
  EXPECT_EQ(index.Covered().Top, -50);
  EXPECT_EQ(index.Covered().Bottom, 400);
  EXPECT_EQ(f.Indexed(index, 101, 119).size(), 2u);

  f.Add(PaintSpan::Rows(5000, 5010));  // the list grew after the index was built
  EXPECT_EQ(f.Indexed(index, 101, 119).size(), f.Items.size());

  TPaintIndex never;
  EXPECT_EQ(f.Indexed(never, 101, 119).size(), f.Items.size());
}

}  // namespace
}  // namespace norlo::test
