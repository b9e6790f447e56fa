/*
 * Counts samples in buckets that widen with the value and answers percentiles by adding up the
 * counts from the lowest bucket until the wanted rank is reached. bucketOf and upperBound must
 * stay inverse to each other, or percentiles would report the wrong range.
 */
#include "server/net/LatencyHistogram.h"

#include <algorithm>
#include <cmath>

namespace server {
namespace {

int highestBit(uint64_t v) {
  int bit = 0;
  while (v >>= 1) ++bit;
  return bit;
}

}  // namespace

// The top bit picks the group and the four bits after it the bucket: 100 has top bit 6, 100 >> 2 =
// 25 leaves 9, so the bucket is 16 + 2 * 16 + 9 = 57.
int LatencyHistogram::bucketOf(uint64_t micros) {
  if (micros < kSubBuckets) return static_cast<int>(micros);
  const int exponent = highestBit(micros);  // 4 or more
  const int sub = static_cast<int>((micros >> (exponent - 4)) & (kSubBuckets - 1));
  return std::min(kBuckets - 1, kSubBuckets + (exponent - 4) * kSubBuckets + sub);
}

int64_t LatencyHistogram::upperBound(int bucket) {
  if (bucket < kSubBuckets) return bucket;
  const int exponent = (bucket - kSubBuckets) / kSubBuckets + 4;
  const int64_t sub = (bucket - kSubBuckets) % kSubBuckets;
  const int64_t step = int64_t(1) << (exponent - 4);
  // Bucket 57 gives back (16 + 9) << 2 = 100, plus 4 - 1, so it covers 100 to 103.
  return ((kSubBuckets + sub) << (exponent - 4)) + step - 1;
}

void LatencyHistogram::record(int64_t micros) {
  if (micros < 0) micros = 0;
  ++counts_[static_cast<size_t>(bucketOf(static_cast<uint64_t>(micros)))];
  ++count_;
  max_ = std::max(max_, micros);
}

void LatencyHistogram::clear() {
  counts_.fill(0);
  count_ = 0;
  max_ = 0;
}

int64_t LatencyHistogram::percentile(double p) const {
  if (count_ == 0) return 0;
  // The rank of the sample at p (1-based): the smallest with at least p% at or below it.
  const double wanted = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(count_));
  // At least 1, so that p = 0 finds the first filled bucket instead of stopping at an empty one.
  const uint64_t rank = std::max<uint64_t>(1, static_cast<uint64_t>(wanted));
  uint64_t seen = 0;
  for (int b = 0; b < kBuckets; ++b) {
    seen += counts_[static_cast<size_t>(b)];
    if (seen >= rank) return b == kBuckets - 1 ? max_ : std::min(upperBound(b), max_);  // the last is open-ended
  }
  return max_;
}

std::string LatencyHistogram::summary() const {
  return "count " + std::to_string(count_) + " p50 " + std::to_string(percentile(50)) + " p90 " +
         std::to_string(percentile(90)) + " p99 " + std::to_string(percentile(99)) + " p999 " +
         std::to_string(percentile(99.9)) + " max " + std::to_string(max_);
}

}  // namespace server
