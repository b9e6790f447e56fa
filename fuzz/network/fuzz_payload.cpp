// Random payloads into the data stream reads and the described-item reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "GameLib/Platform/PFDefine/PacketHelper.h"
#include "GameLib/Platform/PFDefine/datastream.h"

namespace {

// A record for streamList. StreamValue serves both directions, so the pushes and pops must keep
// the same order: a, then s.
struct Item {
  int a = 0;
  std::string s;
  void StreamValue(datastream& d, bool send) { send ? d.pushValue(a).pushValue(s) : d.popValue(a).popValue(s); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  datastream stream(data, size);
  while (!stream.empty()) {
    size_t before = stream.size();
    unsigned char kind = 0;
    stream.popValue(kind);
    switch (kind % 8) {
      case 0: { std::string s; stream.popValue(s); break; }
      case 1: { std::vector<std::string> v; stream.popValueVector(v); break; }
      case 2: { std::vector<long long> v; stream.popValueVector(v); break; }
      case 3: { std::vector<unsigned char> v; stream.popValueVector(v); break; }
      case 4: { datastream inner; stream.popValueData(inner); break; }
      case 5: { std::vector<Item> items; streamList(stream, false, items); break; }
      // Only kinds with remainder 6 modulo 8 get here, so kind % 16 is 6 or 14 and the read asks
      // for 7 or 15 bytes, within raw.
      case 6: { char raw[16]; stream.popValue(raw, 1 + kind % 16); break; }
      default: { int v; unsigned short w; stream.popValue(v).popValue(w); break; }
    }
    // Nothing was consumed, not even the kind byte, so another round could go on forever.
    if (stream.size() == before) break;
  }
  // The length is passed as a word, so it is capped rather than wrapped: 70000 bytes are given as
  // 65535.
  CRecvPacketHelper helper(data, static_cast<word>(size > 0xFFFF ? 0xFFFF : size));
  tagDataDescribe describe{};
  while (true) {
    const void* item = helper.GetData(describe);
    if (describe.wDataType == 0) break;
    // Reading the item's last byte lets a memory checker catch one that reaches past the input.
    if (item) (void)static_cast<const uint8_t*>(item)[describe.wDataSize - 1];
  }
  return 0;
}
