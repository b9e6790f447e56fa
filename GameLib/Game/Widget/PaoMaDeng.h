// The marquee: a one-line message that slides into its container from below, rests,
// scrolls left when it is wider than the container, and slides out upwards, then
// hides and runs the caller's final action (if any). The text widget and the
// container are found below a root by name or "outer:inner" path.
// Depends on WidgetFun, TimedVisibleAction, engine/core (actions).
#pragma once

#include <string>

namespace engine {
class FiniteTimeAction;
class Node;
}  // namespace engine

namespace utility {

// `finalAction` may be null; it runs on the text widget after the hiding.
void runPaoMaDeng(engine::Node* root, const std::string& textName, const std::string& containerName,
                  const std::string& text, engine::FiniteTimeAction* finalAction);

}  // namespace utility
