/*
 * Packs typed items into a byte buffer with CSendPacketHelper and reads them back with
 * CRecvPacketHelper, checking exact bytes and what happens at the end of the space or data. An
 * item is a four-byte header, size then type, low byte first, followed by its data. The reader
 * walks the items in the order they were written, so it must be given the writer's GetDataSize()
 * as its length, not the size of the buffer.
 */
#include "GameLib/Platform/PFDefine/PacketHelper.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log_capture.h"

namespace {

TEST(SendPacketHelper, WritesDescribeHeaderAndData) {
  BYTE buffer[32] = {};
  CSendPacketHelper helper(buffer, sizeof buffer);
  EXPECT_TRUE(helper.AddPacket("abc", 0x0102));
  // An empty text succeeds but writes no header, so the size stays at 4 + 3 = 7.
  EXPECT_TRUE(helper.AddPacket("", 5));
  EXPECT_EQ(helper.GetDataSize(), 7);
  EXPECT_EQ(std::vector<BYTE>(buffer, buffer + 7), (std::vector<BYTE>{3, 0, 2, 1, 'a', 'b', 'c'}));
}

TEST(SendPacketHelper, RefusesAnItemThatDoesNotFit) {
  BYTE buffer[10] = {};
  CSendPacketHelper helper(buffer, 10);
  BYTE six[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_TRUE(helper.AddPacket(six, 6, 1));
  // The first item took 4 + 6 = 10 bytes, so even an item without data fails: its header has no
  // room.
  EXPECT_FALSE(helper.AddPacket(six, 0, 1));
  EXPECT_EQ(helper.GetDataSize(), 10);
}

TEST(SendPacketHelper, CallerErrorsAreReported) {
  engine::LogCapture capture;
  BYTE buffer[16] = {};
  CSendPacketHelper helper(buffer, sizeof buffer);
  // Type 0 is rejected, as is a null pointer with a nonzero size below; each raises one assertion
  // and writes nothing.
  EXPECT_FALSE(helper.AddPacket(buffer, 2, 0));
  EXPECT_FALSE(helper.AddPacket(static_cast<const void*>(nullptr), 2, 1));
  EXPECT_EQ(capture.assertCount(), 2);
  EXPECT_EQ(helper.GetDataSize(), 0);
}

TEST(RecvPacketHelper, ReadsItemsUntilTheEnd) {
  BYTE buffer[32] = {};
  CSendPacketHelper send(buffer, sizeof buffer);
  send.AddPacket("hi", 7);
  send.AddPacket(buffer, 0, 8);
  CRecvPacketHelper recv(buffer, send.GetDataSize());
  tagDataDescribe d{};
  const void* data = recv.GetData(d);
  EXPECT_EQ(d.wDataType, 7);
  ASSERT_EQ(d.wDataSize, 2);
  EXPECT_EQ(std::string(static_cast<const char*>(data), 2), "hi");
  // An item without data also yields null, so callers must look at the type: 8 here, 0 at the real
  // end.
  EXPECT_EQ(recv.GetData(d), nullptr);
  EXPECT_EQ(d.wDataType, 8);
  EXPECT_EQ(recv.GetData(d), nullptr);
  EXPECT_EQ(d.wDataType, 0);
}

TEST(RecvPacketHelper, ItemRunningPastTheEndEndsTheRun) {
  const struct {
    std::vector<BYTE> bytes;
  } cases[] = {
      {{5, 0, 1, 0, 'a', 'b'}},  // data runs past the end
      {{5, 0}},                  // header cut short
  };
  for (const auto& c : cases) {
    CRecvPacketHelper recv(c.bytes.data(), static_cast<word>(c.bytes.size()));
    // Starts at 9 to prove that a failed read clears both fields.
    tagDataDescribe d{9, 9};
    EXPECT_EQ(recv.GetData(d), nullptr);
    EXPECT_EQ(d.wDataType, 0);
    EXPECT_EQ(d.wDataSize, 0);
  }
}

}  // namespace
