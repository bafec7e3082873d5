// The output stream: bytes written any way arrive in order, gaps read as
// zeros, and bytes written in place count only once committed.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "archive/MemoryStream.h"

namespace norlo::archive::test {
namespace {

std::string Text(const MemoryStream& stream) {
  const auto bytes = stream.Bytes();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

TEST(MemoryStreamTest, SmallWritesGrowTheStreamInOrder) {
  MemoryStream stream;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    const std::string piece = std::to_string(i) + ",";
    ASSERT_EQ(stream.Write(piece.data(), static_cast<int64_t>(piece.size())),
              static_cast<int64_t>(piece.size()));
    expected += piece;
  }
  EXPECT_EQ(Text(stream), expected);
  EXPECT_GE(stream.Capacity(), stream.Size());
  // Overwriting inside, then past the end after a gap.
  ASSERT_TRUE(stream.Seek(0, MemoryStream::FromBeginning));
  EXPECT_EQ(stream.Write("AB", 2), 2);
  ASSERT_TRUE(stream.Seek(3, MemoryStream::FromEnd));
  EXPECT_EQ(stream.Write("Z", 1), 1);
  expected.replace(0, 2, "AB");
  expected += std::string(3, '\0') + "Z";
  EXPECT_EQ(Text(stream), expected);
}

TEST(MemoryStreamTest, ReservedRoomTakesTheWritesWithoutMoving) {
  MemoryStream stream;
  ASSERT_TRUE(stream.Reserve(100000));
  EXPECT_EQ(stream.Capacity(), 100000);
  EXPECT_EQ(stream.Size(), 0);
  const std::string chunk(1000, 'x');
  ASSERT_EQ(stream.Write(chunk.data(), 1000), 1000);
  const uint8_t* start = stream.Bytes().data();
  for (int i = 1; i < 100; ++i) ASSERT_EQ(stream.Write(chunk.data(), 1000), 1000);
  EXPECT_EQ(stream.Bytes().data(), start);
  EXPECT_EQ(stream.Capacity(), 100000);
  // Clearing keeps the room; releasing gives it back.
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Capacity(), 100000);
  stream.Release();
  EXPECT_EQ(stream.Capacity(), 0);
  EXPECT_EQ(stream.Write("a", 1), 1);
  EXPECT_EQ(Text(stream), "a");
}

TEST(MemoryStreamTest, LentBytesCountOnlyOnceCommitted) {
  MemoryStream stream;
  ASSERT_EQ(stream.Write("ab", 2), 2);
  std::span<uint8_t> lent = stream.Lend(10);
  ASSERT_EQ(lent.size(), 10u);
  std::memcpy(lent.data(), "cdefghijkl", 10);
  EXPECT_EQ(Text(stream), "ab");  // nothing shows before the commit
  EXPECT_TRUE(stream.Commit(3));
  EXPECT_TRUE(stream.Commit(2));  // the rest of the loan follows on
  EXPECT_EQ(Text(stream), "abcdefg");
  EXPECT_EQ(stream.Position(), 7);
  EXPECT_FALSE(stream.Commit(6));  // more than is left of the loan
  EXPECT_EQ(Text(stream), "abcdefg");

  // Any other call ends the loan.
  ASSERT_FALSE(stream.Lend(4).empty());
  EXPECT_EQ(stream.Write("h", 1), 1);
  EXPECT_FALSE(stream.Commit(1));
  ASSERT_FALSE(stream.Lend(4).empty());
  stream.Clear();
  EXPECT_FALSE(stream.Commit(1));
  EXPECT_EQ(stream.Size(), 0);

  // Only the end can be lent, and only a positive count.
  ASSERT_EQ(stream.Write("xyz", 3), 3);
  ASSERT_TRUE(stream.Seek(1, MemoryStream::FromBeginning));
  EXPECT_TRUE(stream.Lend(4).empty());
  ASSERT_TRUE(stream.Seek(0, MemoryStream::FromEnd));
  EXPECT_TRUE(stream.Lend(0).empty());
  EXPECT_TRUE(stream.Lend(-1).empty());
  EXPECT_FALSE(stream.Lend(1 << 20).empty());  // grows as a write would
  EXPECT_TRUE(stream.Commit(0));
  EXPECT_EQ(Text(stream), "xyz");
}

TEST(MemoryStreamTest, ImpossibleSizesAreRefusedAndChangeNothing) {
  MemoryStream stream;
  ASSERT_EQ(stream.Write("abc", 3), 3);
  EXPECT_FALSE(stream.Reserve(INT64_MAX));
  EXPECT_TRUE(stream.Lend(INT64_MAX).empty());
  for (const int64_t position : {INT64_MAX - 1, int64_t{1} << 31}) {
    ASSERT_TRUE(stream.Seek(position, MemoryStream::FromBeginning));
    EXPECT_EQ(stream.Write("de", 2), 0);
  }
  EXPECT_EQ(Text(stream), "abc");
}

}  // namespace
}  // namespace norlo::archive::test
