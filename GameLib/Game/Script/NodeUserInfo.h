// The seam through which this folder reads a node's user-info texts (the key/value
// strings of the widget record a node carries as its user object). The widget
// framework installs the real reader when it starts (WidgetFun::getWidgetUserInfo);
// until then every read gives "Not Find", which reads as 0 or (0, 0).
// Limits: main thread only. No dependency on the widget framework.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace utility {

using NodeUserInfoReader = std::function<std::string(engine::Node* node, const std::string& key)>;

// Installs the reader (an empty function restores the default); returns the previous one.
NodeUserInfoReader setNodeUserInfoReader(NodeUserInfoReader reader);
// The user-info text of the node under `key`, or "Not Find".
std::string readNodeUserInfo(engine::Node* node, const std::string& key);

}  // namespace utility
