/*
 * Keeps one replaceable reader function and forwards each user-info read to it, answering with a
 * fixed text while none is installed.
 */
#include "GameLib/Game/Script/NodeUserInfo.h"

#include <utility>

namespace utility {
namespace {
NodeUserInfoReader& installedReader() {
  // Built on the first call, so installing a reader during static initialisation also works.
  static NodeUserInfoReader reader;
  return reader;
}
}  // namespace

NodeUserInfoReader setNodeUserInfoReader(NodeUserInfoReader reader) {
  NodeUserInfoReader previous = std::move(installedReader());
  installedReader() = std::move(reader);
  return previous;
}

std::string readNodeUserInfo(engine::Node* node, const std::string& key) {
  const NodeUserInfoReader& reader = installedReader();
  return reader ? reader(node, key) : std::string("Not Find");
}

}  // namespace utility
