// The widget manager: the process-wide skin registry and the factory that turns a
// skin record into a tree of engine nodes (kind factory, children, properties, a
// WidgetUserInfo on every node, then the node's script actions). It also owns the
// button-callback registry: screens register a function under a widget name and every
// press of any widget with that name calls it; then the pressed widget's own action
// bindings ("Show", "Hide", "Sound", ...) run.
// Words: skin = registered top-level WidgetInfo; kind property = a property key only
// one kind understands (the kind functions); general property = keys for every node.
// Limits: main thread only; callback targets are not retained (screens live for the
// process; DelBySecnce removes a destroyed one). Script-action operations live with
// the action records (WidgetManagerAction*), called from createWidget.
// Depends on engine/core, engine/render, engine/ui, GameLib/Game/Script, DUBO.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "GameLib/Game/DUBO/DuboSingleton.h"
#include "GameLib/Game/Widget/WidgetInfo.h"
#include "GameLib/Game/Widget/WidgetUserInfo.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/ui/check_box.h"
#include "engine/ui/widget.h"

// One registered button callback: the widget name, the target (not owned) and the
// call on it with (sender, the sender's record).
struct Button_CBInfo {
  std::string kName;
  const void* pObject = nullptr;
  std::function<void(engine::Node*, WidgetUserInfo*)> pFun;
};

class WidgetManager : public engine::Ref, public DuboSingleton<WidgetManager> {
 public:
  // Deepest widget tree createWidget builds (deeper is reported and not built).
  static constexpr int kMaxBuildDepth = 64;
  // Keys are compared as views: a mismatch is a length check, not a strlen and memcmp.
  using KindProperty = void (WidgetManager::*)(engine::Node*, std::string_view, const std::string&);

  WidgetManager();
  ~WidgetManager() override;

  // Registry.
  void addWidgetInfo(WidgetInfo* info);
  // The registered skin or null; a miss is reported ("<name> can'fin widget").
  WidgetInfo* getWidgetInfo(const std::string& name, bool required = true);
  // The registered skin or null, without a report.
  WidgetInfo* findWidgetInfo(const std::string& name) const;
  void clearWidgetSkin();

  // Creation: the whole tree under `parent`; its top node, or null.
  engine::Node* createWidget(const std::string& name, engine::Node* parent);
  engine::Node* createWidget(WidgetInfo* info, engine::Node* parent);

  // Kind factories.
  engine::Node* createWidgetImagic(WidgetImagic* info);
  engine::Node* createWidgetNode(WidgetNode* info);
  engine::Node* createWidgetNodeUI(WidgetNodeUI* info);
  engine::Node* createWidgetTxt(WidgetTxt* info);
  engine::Node* createWidgetColorTxt(WidgetColorTxt* info);
  engine::Node* createWidgetTxtAtlas(WidgetTxtAtlas* info);
  engine::Node* createWidgetEdit(WidgetEdit* info);
  engine::Node* createWidgetButton(WidgetButton* info);
  engine::Node* createWidgetCheckBox(WidgetCheckBox* info);
  engine::Node* createWidgetSelectBox(WidgetSelectBox* info);
  engine::Node* createWidgetSider(WidgetSider* info);
  engine::Node* createWidgetProgressBar(WidgetProgressBar* info);
  engine::Node* createWidgetProgressTimer(WidgetProgressTimer* info);
  engine::Node* createWidget9Sprite(Widget9Sprite* info);
  engine::Node* createWidgetList(WidgetList* info);
  engine::Node* createWidgetRichText(WidgetRichText* info);
  engine::Node* createWidgetAnimation(WidgetAnimation* info);
  engine::Node* createWidgetPanle(WidgetPanle* info);
  engine::Node* createWidgetSwitch_Button(WidgetSwitch_Button* info);
  engine::Node* createWidgetLayout(WidgetLayout* info);
  engine::Node* createWidgetClipper(WidgetClipper* info);

  // Properties.
  void changeProperty(engine::Node* node, const std::string& key, const std::string& value);
  void changePropertyByType(engine::Node* node, const std::string& type, const std::string& key,
                            const std::string& value);
  void changeProperty(engine::Node* node, const std::vector<stringKeyValue>& list, KindProperty kind);
  // The kind function of a kind name (null for kinds without properties).
  static KindProperty kindPropertyOf(const std::string& type);

  void changeImagicProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeClipperProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeTxtProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeColorTxtProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeTxtAtlasProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeEditProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeButtonProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeCheckBoxProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeSiderProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeProgressBarProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeProgressTimerProperty(engine::Node* node, std::string_view key, const std::string& value);
  void change9SpriteProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeListProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeRichTextProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeAnimationProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changePanleProperty(engine::Node* node, std::string_view key, const std::string& value);
  void changeLayoutProperty(engine::Node* node, std::string_view key, const std::string& value);

  // Callback registry. The target may be of a class derived from the function's.
  template <class Target, class Owner>
  void addButtonCB(const std::string& name, Target* target, void (Owner::*fun)(engine::Node*, WidgetUserInfo*)) {
    Owner* owner = target;
    addButtonCBFun(name, target, [owner, fun](engine::Node* n, WidgetUserInfo* u) { (owner->*fun)(n, u); });
  }
  template <class Target, class Owner>
  void addButtonCBBegin(const std::string& name, Target* target,
                        void (Owner::*fun)(engine::Node*, WidgetUserInfo*)) {
    Owner* owner = target;
    addButtonCBBeginFun(name, target, [owner, fun](engine::Node* n, WidgetUserInfo* u) { (owner->*fun)(n, u); });
  }
  void addButtonCBFun(const std::string& name, const void* target,
                      std::function<void(engine::Node*, WidgetUserInfo*)> fun);
  void addButtonCBBeginFun(const std::string& name, const void* target,
                           std::function<void(engine::Node*, WidgetUserInfo*)> fun);
  void DelBySecnce(const void* target);
  // Calls every release-list entry registered under `name`, in registration order.
  static void callButtonCB(const std::string& name, engine::Node* sender, WidgetUserInfo* info);

  static std::vector<Button_CBInfo> s_kCBInfoListRelease;
  static std::vector<Button_CBInfo> s_kCBInfoListBegin;

  // Event entry points the kind factories attach to engine widgets.
  void ButtonReleaseEx(engine::Ref* sender, engine::ui::TouchEventType type);
  void ButtonRelease(engine::Ref* sender);
  void CheckButtonReleaseEx(engine::Ref* sender, engine::ui::CheckBox::EventType type);
  void SilderValue(engine::Ref* sender);

  void ButtonAction(engine::Node* node, WidgetUserInfo* info, bool playSound);
  // One action binding run for a press; returns nothing.
  void ButtonAction(engine::Node* node, engine::Node* base, const std::string& key, const std::string& value);
  // The nearest of the node and its ancestors that is a scene root; null if none.
  static engine::Node* getBaseNode(engine::Node* node);
  // Slides a panel to its "OutPos" (out) or "InPos" in "MoveTime" seconds.
  void setBakListVisible(engine::Node* node, bool out, bool immediate);

  const std::map<std::string, WidgetInfo*>& skins() const { return skins_; }

 private:
  engine::Node* createByKind(WidgetInfo* info);
  void applyRecord(engine::Node* node, WidgetInfo* info);
  bool changeGeometryProperty(engine::Node* node, std::string_view key, const std::string& value);
  bool changeStateProperty(engine::Node* node, std::string_view key, const std::string& value);
  bool bindingForWidget(engine::Node* node, engine::Node* base, const std::string& key,
                        const std::string& value);
  bool bindingForMove(engine::Node* node, engine::Node* base, const std::string& key,
                      const std::string& value);

  std::map<std::string, WidgetInfo*> skins_;
  int buildDepth_ = 0;
};
