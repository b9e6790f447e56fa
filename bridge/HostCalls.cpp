/*
 * Writes one JNI type code per argument; no arguments give "()".
 */
#include "bridge/HostCalls.h"

namespace bridge {

std::string jniParameters(const std::vector<HostArg>& args) {
  std::string out = "(";
  for (const HostArg& a : args) out += a.isText ? "Ljava/lang/String;" : "I";
  return out + ")";
}

}  // namespace bridge
