// The room's reading of a request payload: exactly one record, through the shared
// checked reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameLib/Platform/PFDefine/RecordIO.h"

namespace server {

template <class T>
bool readExact(const uint8_t* data, size_t size, T& record) {
  return wire::readRecord(data, static_cast<long long>(size), record, wire::RecordSize::Exact);
}

}  // namespace server
