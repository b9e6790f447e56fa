// ListViewEx: the framework's list view (the engine's, with nothing added).
// Depends on engine/ui (ListView).
#pragma once

#include "engine/ui/list_view.h"

class ListViewEx : public engine::ui::ListView {
 public:
  static ListViewEx* create();
};
