// The scene-graph node: position (of the anchor point, in the parent), anchor point
// (fraction of the content size; a subclass may compute the size when it is first
// read), scale x/y, rotation (degrees, clockwise), z-order
// (children ordered by local z, then by order of arrival), tag, name, visibility,
// opacity and colour (displayed values cascade to children where enabled), a retained
// user object, and children (retained). The node-to-parent transform is computed when
// asked, after something changed. Entering the running scene propagates onEnter to the
// children; leaving propagates onExit, and while a node is not running its actions and
// scheduled callbacks wait. Drawing: visit() sorts children, visits those with z < 0,
// calls draw() of this node with its world transform, then visits the others.
// Dependencies: Director (scheduler, action manager, event dispatcher).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace engine {

class Action;
class RenderQueue;
class Touch;

class Node : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  static Node* create();
  Node();
  ~Node() override;
  virtual bool init();

  // Position of the anchor point in the parent's space.
  virtual void setPosition(const Vec2& position);
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  void getPosition(float* x, float* y) const;
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  virtual void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  virtual void setScaleX(float scaleX);
  virtual void setScaleY(float scaleY);
  // The x scale (the scale when both are equal).
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees, clockwise.
  virtual void setRotation(float degrees);
  float getRotation() const { return rotation_; }

  // Fraction of the content size (0,0 bottom left .. 1,1 top right).
  virtual void setAnchorPoint(const Vec2& anchor);
  const Vec2& getAnchorPoint() const { return anchor_; }
  Vec2 getAnchorPointInPoints() const;
  // When on, the node is placed by its bottom-left corner whatever its anchor (scenes
  // and layers); the anchor still centres rotation and scale.
  void setIgnoreAnchorPointForPosition(bool ignore);
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }

  virtual void setContentSize(const Size& size);
  const Size& getContentSize() const {
    if (contentSizePending_) resolveContentSize();
    return contentSize_;
  }

  virtual void setLocalZOrder(int z);
  int getLocalZOrder() const { return localZOrder_; }
  unsigned getOrderOfArrival() const { return orderOfArrival_; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }

  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // Whether this node and every ancestor are visible.
  bool isVisibleInTree() const;

  virtual void setOpacity(uint8_t opacity);
  uint8_t getOpacity() const { return realOpacity_; }
  uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
  // When on, this node's displayed opacity multiplies its children's.
  virtual void setCascadeOpacityEnabled(bool on);
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  virtual void updateDisplayedOpacity(uint8_t parentOpacity);

  virtual void setColor(const Color3B& color);
  const Color3B& getColor() const { return realColor_; }
  const Color3B& getDisplayedColor() const { return displayedColor_; }
  virtual void setCascadeColorEnabled(bool on);
  bool isCascadeColorEnabled() const { return cascadeColor_; }
  virtual void updateDisplayedColor(const Color3B& parentColor);

  // Retained until replaced or the node dies.
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return userObject_; }
  // An unowned pointer for the client's own records.
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }

  // Children.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  virtual void addChild(Node* child, int localZOrder, const std::string& name);
  // In insertion order until the next visit or dispatch sorts them (z, then arrival).
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  Node* getParent() const { return parent_; }
  void reorderChild(Node* child, int localZOrder);
  void sortAllChildren();

  void removeFromParent() { removeFromParentAndCleanup(true); }
  virtual void removeFromParentAndCleanup(bool cleanup);
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeChildByName(const std::string& name, bool cleanup = true);
  virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
  virtual void removeAllChildrenWithCleanup(bool cleanup);

  // Lifecycle: entering and leaving the running scene.
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExitTransitionDidStart();
  virtual void onExit();
  bool isRunning() const { return running_; }
  // Stops actions, callbacks and listeners of this node and its children.
  virtual void cleanup();
  // Pauses / resumes actions and scheduled callbacks of this node only.
  void pause();
  void resume();

  // Transforms.
  const AffineTransform& getNodeToParentTransform() const;
  AffineTransform getParentToNodeTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // The same relative to the anchor point.
  Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
  Vec2 convertTouchToNodeSpace(const Touch* touch) const;
  // The content rectangle in the parent's space (bounding box of the turned rectangle).
  Rect getBoundingBox() const;

  // Actions.
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  void stopAllActionsByTag(int tag);
  Action* getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // Scheduling (callbacks wait while the node is not running).
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt) { (void)dt; }
  void schedule(std::function<void(float)> callback, const std::string& key);  // every frame
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  void unscheduleAllCallbacks();
  bool isScheduled(const std::string& key) const;

  // Drawing.
  virtual void visit(RenderQueue& queue, const AffineTransform& parentWorld);
  // Visits with the parent's world transform.
  void visit(RenderQueue& queue);
  virtual void draw(RenderQueue& queue, const AffineTransform& world);

 protected:
  // Called after the node-to-parent transform changed.
  virtual void onTransformChanged() {}
  // Called after the content size changed.
  virtual void onContentSizeChanged() {}
  void markTransformDirty();
  // The content size is to be computed (by computeContentSize) when it is first read:
  // for nodes whose size is costly to know (a label measures its text).
  void deferContentSize();
  virtual Size computeContentSize() const { return contentSize_; }

 private:
  void resolveContentSize() const;
  std::vector<RefPtr<Node>> childrenSnapshot() const;
  void insertChild(Node* child, int localZOrder);
  void detachChild(size_t index, bool cleanup);
  void enterTree(Node* node);
  uint8_t parentDisplayedOpacity() const;
  Color3B parentDisplayedColor() const;

  Vec2 position_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  Vec2 anchor_;
  Size contentSize_;
  mutable bool contentSizePending_ = false;
  bool ignoreAnchor_ = false;
  mutable AffineTransform transform_;
  mutable bool transformDirty_ = true;

  int localZOrder_ = 0;
  unsigned orderOfArrival_ = 0;
  bool reorderDirty_ = false;
  int tag_ = kInvalidTag;
  std::string name_;
  bool visible_ = true;
  bool running_ = false;

  uint8_t realOpacity_ = 255, displayedOpacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B realColor_, displayedColor_;
  bool cascadeColor_ = false;

  Ref* userObject_ = nullptr;
  void* userData_ = nullptr;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
};

}  // namespace engine
