/*
 * Writes the entries of a deal's log and parses them back. The append functions put a kind byte
 * and then fixed-width numbers through put; readMoveLog dispatches on that byte and reads the same
 * widths in the same order through take, so both sides must change together.
 */
#include "server/mahjong/MoveLog.h"

namespace server {
namespace mahjong {
namespace {

// Low byte first: 300 in two bytes becomes 44, 1.
void put(std::vector<uint8_t>& log, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) log.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Reads a little-endian number of the given width at pos; false past the end.
bool take(const std::vector<uint8_t>& log, size_t& pos, int bytes, uint64_t& value) {
  // Compares with the bytes remaining; pos never passes log.size(), so the subtraction cannot
  // wrap.
  if (log.size() - pos < static_cast<size_t>(bytes)) return false;
  value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(log[pos + i]) << (8 * i);
  pos += static_cast<size_t>(bytes);
  return true;
}

}  // namespace

void appendStart(std::vector<uint8_t>& log, uint64_t seed) {
  log.push_back(MoveEntry::Start);
  put(log, seed, 8);
}

void appendRequest(std::vector<uint8_t>& log, int chair, uint16_t sub, const uint8_t* data, size_t size) {
  log.push_back(MoveEntry::Request);
  put(log, static_cast<uint64_t>(chair), 1);
  put(log, sub, 2);
  // The length field has two bytes, so a request may hold at most 65535.
  put(log, size, 2);
  if (size) log.insert(log.end(), data, data + size);
}

void appendTrustee(std::vector<uint8_t>& log, int chair, bool on) {
  log.push_back(MoveEntry::Trustee);
  put(log, static_cast<uint64_t>(chair), 1);
  put(log, on ? 1 : 0, 1);
}

void appendTime(std::vector<uint8_t>& log, uint32_t ms) {
  log.push_back(MoveEntry::Time);
  put(log, ms, 4);
}

bool readMoveLog(const std::vector<uint8_t>& log, std::vector<MoveEntry>& out) {
  out.clear();
  size_t pos = 0;
  while (pos < log.size()) {
    MoveEntry e;
    // The byte may hold any value here; the default case refuses unknown kinds.
    e.kind = static_cast<MoveEntry::Kind>(log[pos++]);
    uint64_t v = 0;
    switch (e.kind) {
      case MoveEntry::Start:
        if (!take(log, pos, 8, e.seed)) return false;
        break;
      case MoveEntry::Request: {
        uint64_t chair = 0, sub = 0, size = 0;
        if (!take(log, pos, 1, chair) || !take(log, pos, 2, sub) || !take(log, pos, 2, size)) return false;
        // The stated length must fit in what remains before the iterators below are formed from
        // it.
        if (log.size() - pos < size) return false;
        e.chair = static_cast<uint8_t>(chair);
        e.sub = static_cast<uint16_t>(sub);
        e.bytes.assign(log.begin() + static_cast<long>(pos), log.begin() + static_cast<long>(pos + size));
        pos += size;
        break;
      }
      case MoveEntry::Trustee: {
        uint64_t chair = 0;
        if (!take(log, pos, 1, chair) || !take(log, pos, 1, v)) return false;
        e.chair = static_cast<uint8_t>(chair);
        e.on = v != 0;
        break;
      }
      case MoveEntry::Time:
        if (!take(log, pos, 4, v)) return false;
        e.ms = static_cast<uint32_t>(v);
        break;
      default:
        return false;
    }
    // Reached only by a complete entry, so a failure leaves just the whole entries before it in
    // out.
    out.push_back(std::move(e));
  }
  return true;
}

}  // namespace mahjong
}  // namespace server
