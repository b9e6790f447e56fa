/*
 * Checks the byte layout and the read rules of the stream that messages are packed into. Pushes
 * append at the end and pops take from the front, with no type marks in between, so a reader must
 * pop in the order and with the types that were pushed. Strings, nested streams and vectors start
 * with a four-byte length or count. The read tests show how short or false lengths are handled:
 * the target is left alone and reading stops at the bytes that are there.
 */
#include "GameLib/Platform/PFDefine/datastream.h"

#include <gtest/gtest.h>

namespace {

// Copies the bytes still unread: after a pop, data() starts behind what was consumed.
std::vector<uint8_t> bytesOf(const datastream& s) { return std::vector<uint8_t>(s.data(), s.data() + s.size()); }

TEST(DatastreamWrite, IntegersAreLittleEndian) {
  datastream s;
  // The casts choose the width, since a plain literal would be written as a four-byte int. The
  // widths are 1, 2, 4, 4 and 8, so 19 bytes in all.
  s.pushValue(static_cast<unsigned char>(0xAB)).pushValue(static_cast<unsigned short>(0x1234));
  s.pushValue(-2).pushValue(0x01020304u).pushValue(1LL);
  EXPECT_EQ(bytesOf(s), (std::vector<uint8_t>{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01,
                                               1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(DatastreamWrite, StringsCarryALengthAndNoTerminator) {
  datastream s;
  s.pushValue(std::string("abc"));
  s.pushValue(std::string());
  EXPECT_EQ(bytesOf(s), (std::vector<uint8_t>{3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0}));
}

TEST(DatastreamWrite, RawBytesNestedStreamAndVectors) {
  datastream inner;
  inner.pushValue(static_cast<unsigned char>(7));
  datastream s;
  // Raw bytes get no length in front, and a raw push of length 0 adds nothing. The nested stream
  // is preceded by its size, 1, and the vector by its element count, 1.
  s.pushValue("xy", 2).pushValue("zz", 0).pushValueData(inner);
  s.pushValueVector(std::vector<int>{5});
  EXPECT_EQ(bytesOf(s), (std::vector<uint8_t>{'x', 'y', 1, 0, 0, 0, 7, 1, 0, 0, 0, 5, 0, 0, 0}));
}

TEST(DatastreamRead, RoundTripEmptiesTheStream) {
  datastream s;
  s.pushValue(static_cast<unsigned char>(9)).pushValue(static_cast<unsigned short>(65535)).pushValue(-7);
  // 4000000000 does not fit a signed int and -5000000000 does not fit 32 bits, so a wrong sign or
  // width would show.
  s.pushValue(4000000000u).pushValue(-5000000000LL).pushValue(std::string("hello"));
  s.pushValueVector(std::vector<std::string>{"a", "", "bc"});
  unsigned char b = 0;
  unsigned short w = 0;
  int i = 0;
  unsigned int u = 0;
  long long l = 0;
  std::string text;
  std::vector<std::string> list;
  s.popValue(b).popValue(w).popValue(i).popValue(u).popValue(l).popValue(text).popValueVector(list);
  EXPECT_EQ(b, 9);
  EXPECT_EQ(w, 65535);
  EXPECT_EQ(i, -7);
  EXPECT_EQ(u, 4000000000u);
  EXPECT_EQ(l, -5000000000LL);
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(list, (std::vector<std::string>{"a", "", "bc"}));
  EXPECT_TRUE(s.empty());
}

TEST(DatastreamRead, ShortIntegerReadChangesNothing) {
  // An int needs four bytes and only three are there.
  datastream s("\x01\x02\x03", 3);
  int v = 42;
  s.popValue(v);
  EXPECT_EQ(v, 42);
  EXPECT_EQ(s.size(), 3u);
}

TEST(DatastreamRead, EmptyStringLeavesTargetAsItWas) {
  datastream s;
  s.pushValue(std::string());
  std::string text = "kept";
  s.popValue(text);
  EXPECT_EQ(text, "kept");
  // The zero length has been consumed although the target was not changed.
  EXPECT_TRUE(s.empty());
}

TEST(DatastreamRead, OverlongOrNegativeLengthConsumesOnlyTheLengthWord) {
  struct Case {
    // 10 claims more than the four bytes that follow, and -1 is negative. The length word is gone
    // after the failed read, so the next pop would start at 'w'.
    int length;
  } cases[] = {{10}, {-1}};
  for (const Case& c : cases) {
    datastream s;
    s.pushValue(c.length).pushValue("wxyz", 4);
    std::string text = "kept";
    s.popValue(text);
    EXPECT_EQ(text, "kept") << c.length;
    EXPECT_EQ(bytesOf(s), (std::vector<uint8_t>{'w', 'x', 'y', 'z'})) << c.length;
  }
}

TEST(DatastreamRead, NestedStreamReplacesTarget) {
  datastream inner;
  inner.pushValue(3);
  datastream s;
  s.pushValueData(inner);
  datastream target;
  target.pushValue(std::string("old"));
  s.popValueData(target);
  EXPECT_EQ(bytesOf(target), (std::vector<uint8_t>{3, 0, 0, 0}));
  EXPECT_TRUE(s.empty());
}

TEST(DatastreamRead, RawReadNeedsAllBytes) {
  datastream s("abc", 3);
  char out[4] = {'-', '-', '-', '-'};
  // Four bytes are asked for and three are there: nothing is copied or consumed, so the next read
  // still starts at 'a'.
  s.popValue(out, 4);
  EXPECT_EQ(out[0], '-');
  s.popValue(out, 2);
  EXPECT_EQ(std::string(out, 2), "ab");
  EXPECT_EQ(s.size(), 1u);
}

TEST(DatastreamRead, VectorAppendsWithoutClearing) {
  datastream s;
  s.pushValueVector(std::vector<int>{1, 2, 3});
  std::vector<int> values{8, 9};
  s.popValueVector(values);
  EXPECT_EQ(values, (std::vector<int>{8, 9, 1, 2, 3}));
}

TEST(DatastreamRead, VectorCountBeyondTheBytesStopsAtTheData) {
  datastream s;
  // The count claims 2147483647 elements, but only 10 bytes follow: one whole element of 8 and 2
  // left over.
  s.pushValue(0x7FFFFFFFu).pushValue(static_cast<long long>(6)).pushValue("\x01\x02", 2);
  std::vector<long long> values;
  s.popValueVector(values);
  // One whole element, one that found too few bytes, then the read stops.
  EXPECT_EQ(values, (std::vector<long long>{6, 0}));
  // The failed element consumed nothing, so its two bytes are still in the stream.
  EXPECT_EQ(s.size(), 2u);
}

struct Inner {
  int value = 0;
  // One method serves both directions, so the written and the read layout cannot drift apart.
  void StreamValue(datastream& d, bool send) { send ? d.pushValue(value) : d.popValue(value); }
};

struct Message {
  unsigned short id = 0;
  std::string name;
  Inner inner;
  std::vector<Inner> items;
  // The fields must come in the same order in both branches. The nested struct and the list items
  // go through their own StreamValue with the same flag.
  void StreamValue(datastream& d, bool send) {
    if (send) d.pushValue(id).pushValue(name); else d.popValue(id).popValue(name);
    inner.StreamValue(d, send);
    streamList(d, send, items);
  }
};

TEST(DatastreamMessage, StreamValueRoundTrip) {
  Message out;
  out.id = 77;
  out.name = "room";
  out.inner.value = -3;
  out.items = {{1}, {2}};
  datastream s;
  out.StreamValue(s, true);
  // Built from the raw bytes alone, as a receiver would do it.
  datastream received(s.data(), s.size());
  Message in;
  in.StreamValue(received, false);
  EXPECT_EQ(in.id, 77);
  EXPECT_EQ(in.name, "room");
  EXPECT_EQ(in.inner.value, -3);
  ASSERT_EQ(in.items.size(), 2u);
  EXPECT_EQ(in.items[1].value, 2);
  EXPECT_TRUE(received.empty());
}

TEST(DatastreamMessage, ListCountBeyondTheBytesStops) {
  datastream s;
  s.pushValue(1000000u).pushValue(5);
  std::vector<Inner> items;
  streamList(s, false, items);
  // The count claims a million items but the bytes end exactly after the first. With nothing left
  // over, no default item is added, unlike the vector read above that had two stray bytes.
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].value, 5);
}

}  // namespace
