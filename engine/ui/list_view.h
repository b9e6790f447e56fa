// A scroll view whose children are items laid out in a column (vertical) or a row
// (horizontal): from the top or the left, separated by the items margin, aligned across
// by the gravity (see list_layout.h). Every change of the items lays them out again;
// refreshView()/doLayout() do it on demand (after an item changed its size). The inner
// container grows with the items and never gets smaller than the view.
// Depends on engine/ui (ScrollView, list_layout).
#pragma once

#include <vector>

#include "engine/ui/list_layout.h"
#include "engine/ui/scroll_view.h"

namespace engine::ui {

class ListView : public ScrollView {
 public:
  static ListView* create();
  bool init() override;
  ~ListView() override;

  void pushBackCustomItem(Node* item);
  // Inserts before `index` (at the end when index is past it).
  void insertCustomItem(Node* item, ssize_t index);
  // Out-of-range indexes are ignored.
  void removeItem(ssize_t index);
  void removeLastItem();
  void removeAllItems();
  Node* getItem(ssize_t index) const;
  const std::vector<Node*>& getItems() const { return items_; }
  // -1 when the node is not an item.
  ssize_t getIndex(Node* item) const;

  void setGravity(ListGravity gravity);
  ListGravity getGravity() const { return gravity_; }
  void setItemsMargin(float margin);
  float getItemsMargin() const { return margin_; }
  void setDirection(ScrollDirection direction) override;

  // Children added to a list view become its last items.
  void addChild(Node* child) override;
  void addChild(Node* child, int localZOrder) override;
  void addChild(Node* child, int localZOrder, int tag) override;
  void addChild(Node* child, int localZOrder, const std::string& name) override;

  void refreshView() { doLayout(); }
  void doLayout();
  void setContentSize(const Size& size) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

 private:
  void releaseItems();
  // Takes a node already added to the inner container as item `index`.
  void adoptItem(Node* item, ssize_t index);
  void dropDetachedItems();

  std::vector<Node*> items_;  // retained
  ListGravity gravity_ = ListGravity::CENTER_VERTICAL;
  float margin_ = 0;
};

}  // namespace engine::ui
