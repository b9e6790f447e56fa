/*
 * Checks opening a library from a list of candidate names and binding its functions, with the
 * system's maths library and with a name that does not exist.
 */
#include "engine/platform/shared_library.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SharedLibrary, TheFirstNameThatLoadsIsOpenedAndItsFunctionsBound) {
  SharedLibrary maths({"libkivmj_no_such_library.so.0", "libm.so.6"});
  ASSERT_TRUE(maths.isOpen());
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(maths.bind(cosine, "cos"));
  EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
  // A failed bind also clears the pointer bound before, so no stale function stays callable.
  EXPECT_FALSE(maths.bind(cosine, "kivmj_no_such_function"));
  EXPECT_EQ(cosine, nullptr);
  EXPECT_NE(maths.error().find("kivmj_no_such_function"), std::string::npos);
}

TEST(SharedLibrary, AMissingLibrarySaysSoAndBindsNothing) {
  SharedLibrary missing({"libkivmj_no_such_library.so.0"});
  EXPECT_FALSE(missing.isOpen());
  EXPECT_NE(missing.error().find("libkivmj_no_such_library.so.0"), std::string::npos);
  // Starts non-null to show that bind itself writes the null.
  void (*function)() = reinterpret_cast<void (*)()>(1);
  EXPECT_FALSE(missing.bind(function, "cos"));
  EXPECT_EQ(function, nullptr);
}

}  // namespace
}  // namespace engine
