// Drawing random values written in the shared syntax: a random float has a step of
// 0.1 between min (included) and max (excluded); a random point draws x and y
// independently. A value that names a user-info key reads that user info of the node
// instead (NodeUserInfo); so does a user string with a key. Draws use the
// process's 48-bit generator (lrand48), which start-up seeds with srand48.
// Limits: main thread only. Depends on ValueParse and NodeUserInfo.
#pragma once

#include <string>

#include "GameLib/Game/Script/ScriptValueTypes.h"
#include "engine/core/geometry.h"

namespace engine {
class Node;
}

namespace utility {

float getRandFloat(const RandFloat& value, engine::Node* node);
engine::Vec2 getRandPos(const RandPos& value, engine::Node* node);
// The literal text, or the node's user info under the value's key.
std::string getUserString(const UserString& value, engine::Node* node);

}  // namespace utility
