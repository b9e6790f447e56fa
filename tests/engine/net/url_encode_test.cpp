/*
 * Checks percent-encoding for URL parts: unreserved characters stay, and other bytes become a
 * percent sign with two upper-case hex digits.
 */
#include "engine/net/url_encode.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlEncode, KeepsUnreservedAndEncodesTheRest) {
  EXPECT_EQ(engine::urlEncode("aZ09-_.~"), "aZ09-_.~");
  EXPECT_EQ(engine::urlEncode("c&grant_type=x"), "c%26grant_type%3Dx");
  EXPECT_EQ(engine::urlEncode("a b/?#"), "a%20b%2F%3F%23");
  EXPECT_EQ(engine::urlEncode("\xE9\xBA\xBB"), "%E9%BA%BB");  // UTF-8 bytes one by one
  EXPECT_EQ(engine::urlEncode(""), "");
}

}  // namespace
