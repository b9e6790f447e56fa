// A histogram of latencies in microseconds, cheap enough for the hot path: recording
// is a few arithmetic steps and one counter, no allocation. Buckets are exact below
// 16 us and then sixteen per power of two, so a percentile read from them is at most
// 1/16 (about 6%) above the true value (a bucket reports its upper bound). Values past
// about 2^40 us land in the last bucket. Single-threaded, like the loop that fills it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace server {

class LatencyHistogram {
 public:
  void record(int64_t micros);
  void clear();

  uint64_t count() const { return count_; }
  int64_t max() const { return max_; }
  // The p-th percentile (0-100): the upper bound of the bucket holding it; 0 when empty.
  int64_t percentile(double p) const;
  // "count N p50 US p90 US p99 US p999 US max US" (one line, no newline).
  std::string summary() const;

 private:
  static constexpr int kSubBuckets = 16;
  static constexpr int kBuckets = kSubBuckets + 37 * kSubBuckets;
  static int bucketOf(uint64_t micros);
  static int64_t upperBound(int bucket);

  std::array<uint64_t, kBuckets> counts_{};
  uint64_t count_ = 0;
  int64_t max_ = 0;
};

}  // namespace server
