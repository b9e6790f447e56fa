// The action part of the skin reader: while one skin file is read it keeps the stack
// of open action elements. The skin reader offers it every start tag first
// (parseAction) together with the script-action list of its innermost open widget
// record, and every end tag (endAction). An action element becomes a follower of the
// innermost open action, or, when none is open, a top-level action of that widget.
// Limits: one reader per file read; main thread only. Depends on YarlActionInfo.
#pragma once

#include <string>
#include <vector>

#include "GameLib/Game/Script/AttributeDict.h"
#include "GameLib/Game/Widget/YarlActionInfo.h"

class YarlActionReader {
 public:
  // True when `name` is an action element: its record is made, filled, attached and
  // becomes the innermost open action. `widgetActions` is the script-action list of
  // the innermost open widget record (null when no widget is open: a top-level
  // action outside any widget is reported and kept unattached).
  bool parseAction(const std::string& name, const utility::AttributeDict& atts, YarlActionList* widgetActions);
  bool parseAction(const std::string& name, const char** atts, YarlActionList* widgetActions);

  // Closes the innermost open action when the end tag names its type; true if it did.
  bool endAction(const std::string& name);

  bool hasOpenAction() const { return !open_.empty(); }
  YarlActionInfo* innermostAction() const { return open_.empty() ? nullptr : open_.back(); }

 private:
  std::vector<YarlActionInfo*> open_;
};
