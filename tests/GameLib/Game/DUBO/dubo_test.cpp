// Singletons (created on first use, registered under a base) and bit-set helpers.
#include <gtest/gtest.h>

#include <cstdint>

#include "GameLib/Game/DUBO/DuboMask.h"
#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "engine/core/log_capture.h"

namespace {

struct Counter : DuboSingleton<Counter> {
  Counter() { ++constructed; }
  static inline int constructed = 0;
};

// The pure virtual kind() keeps this base from being created on its own, so its registration
// depends on a concrete object being constructed.
struct ManagerBase : DuboSingletonBase<ManagerBase> {
  virtual ~ManagerBase() = default;
  virtual int kind() const = 0;
};

// One object is registered twice, under ManagerBase and under its own type, and deleting it must
// clear both entries.
struct Manager : ManagerBase, DuboSingleton<Manager> {
  int kind() const override { return 308; }
};

struct Plain : DuboSingleton<Plain> {};

}  // namespace

TEST(DuboSingleton, InstanceCreatesExactlyOnce) {
  // pInstance only looks up the object and creates nothing, so it is null until the first Instance
  // call. The check relies on no earlier code in the process having created a Counter.
  EXPECT_EQ(Counter::pInstance(), nullptr);
  Counter* first = Counter::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Counter::Instance(), first);
  EXPECT_EQ(Counter::pInstance(), first);
  EXPECT_EQ(Counter::constructed, 1);
  // Destroying the object removes its registration, so no stale pointer is left behind.
  delete first;
  EXPECT_EQ(Counter::pInstance(), nullptr);
}

TEST(DuboSingleton, SecondConstructionIsReportedAndReplaces) {
  engine::LogCapture log;
  auto* a = new Plain();
  EXPECT_EQ(log.assertCount(), 0);
  auto* b = new Plain();
  EXPECT_EQ(log.assertCount(), 1);
  EXPECT_TRUE(log.contains("DuboSingleton"));
  EXPECT_EQ(Plain::pInstance(), b);
  delete a;  // the replaced object does not unregister the live one
  EXPECT_EQ(Plain::pInstance(), b);
  delete b;
  EXPECT_EQ(Plain::pInstance(), nullptr);
}

TEST(DuboSingletonBase, ConcreteObjectRegistersUnderItsBase) {
  engine::LogCapture log;
  EXPECT_EQ(ManagerBase::pInstanceBase(), nullptr);
  // The two lookups differ when nothing is registered: pInstanceBase returns null silently, while
  // InstanceBase returns null and reports an assert.
  EXPECT_EQ(log.assertCount(), 0);
  EXPECT_EQ(ManagerBase::InstanceBase(), nullptr);
  EXPECT_EQ(log.assertCount(), 1);
  EXPECT_TRUE(log.contains("InstanceBase"));

  auto* manager = new Manager();
  ASSERT_EQ(ManagerBase::InstanceBase(), static_cast<ManagerBase*>(manager));
  EXPECT_EQ(ManagerBase::pInstanceBase()->kind(), 308);
  EXPECT_EQ(Manager::pInstance(), manager);
  delete manager;
  EXPECT_EQ(ManagerBase::pInstanceBase(), nullptr);
  EXPECT_EQ(Manager::pInstance(), nullptr);
}

TEST(DuboMask, AddDelHasAny) {
  uint32_t rules = 0;
  DuboMask::Add(rules, 0x10);
  DuboMask::Add(rules, 0x80000);
  DuboMask::Add(rules, 0x40000);
  EXPECT_EQ(rules, 0xC0010u);
  // One shared bit is enough: 0x10 is set and 0x1 is not, yet the combined mask matches.
  EXPECT_TRUE(DuboMask::HasAny(rules, 0x10 | 0x1));
  EXPECT_FALSE(DuboMask::HasAny(rules, 0x1));
  DuboMask::Del(rules, 0x80000);
  EXPECT_EQ(rules, 0x40010u);
  // Deleting a bit that is not set must leave the others alone, which a toggle would not do.
  DuboMask::Del(rules, 0x1);
  EXPECT_EQ(rules, 0x40010u);
}
