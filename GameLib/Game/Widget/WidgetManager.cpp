/*
 * Stores skin records by name, builds node trees from them and routes presses on the built nodes
 * to callbacks. createWidget picks a factory by the record's type, attaches the node, recurses
 * into the child records, applies the properties, attaches a user record and starts the actions,
 * in that order. The event entry points read that user record back from the sender. Skins belong
 * to one manager object, while the two callback lists are static and outlive it.
 */
#include "GameLib/Game/Widget/WidgetManager.h"

#include <string_view>
#include <unordered_map>

#include "GameLib/Game/Widget/WidgetFun.h"
#include "engine/core/log.h"

#include "GameLib/Game/Widget/WidgetManagerAction.h"

using engine::Node;

std::vector<Button_CBInfo> WidgetManager::s_kCBInfoListRelease;
std::vector<Button_CBInfo> WidgetManager::s_kCBInfoListBegin;

WidgetManager::WidgetManager() { WidgetFun::installUserInfoReader(); }

WidgetManager::~WidgetManager() { clearWidgetSkin(); }

// A stored record belongs to the manager and is deleted by clearWidgetSkin, so it must come from
// new and not be deleted elsewhere.
void WidgetManager::addWidgetInfo(WidgetInfo* info) {
  if (!info || info->kName.empty()) return;
  skins_.emplace(info->kName, info);  // the first record of a name stays
}

WidgetInfo* WidgetManager::getWidgetInfo(const std::string& name, bool required) {
  (void)required;  // a miss is reported either way
  WidgetInfo* info = findWidgetInfo(name);
  if (!info) KIV_ASSERT_FAIL(name + " can'fin widget");
  return info;
}

WidgetInfo* WidgetManager::findWidgetInfo(const std::string& name) const {
  auto it = skins_.find(name);
  return it == skins_.end() ? nullptr : it->second;
}

// applyRecord hands these same records to built nodes as pInfo, so call this only when no
// remaining node will use its pInfo again.
void WidgetManager::clearWidgetSkin() {
  for (auto& entry : skins_) delete entry.second;
  skins_.clear();
}

Node* WidgetManager::createWidget(const std::string& name, Node* parent) {
  return createWidget(getWidgetInfo(name), parent);
}

Node* WidgetManager::createWidget(WidgetInfo* info, Node* parent) {
  if (!KIV_CHECK(parent != nullptr, "if (!pRootNode)")) return nullptr;
  if (!KIV_CHECK(info != nullptr, "can't find")) return nullptr;
  // A skin that builds itself (a rich text holding its own skin) would never end.
  if (!KIV_CHECK(buildDepth_ < kMaxBuildDepth, "createWidget nests too deep: " + info->kName)) return nullptr;
  // Counts the createWidget calls now running on this manager; the destructor takes the count back
  // on every exit, the null return below included. The top node enters with 0 and level 64 with
  // 63, while level 65 finds 64 and is refused.
  struct DepthScope {
    int& depth;
    explicit DepthScope(int& d) : depth(d) { ++depth; }
    ~DepthScope() { --depth; }
  } scope(buildDepth_);
  Node* node = createByKind(info);
  if (!node) {
    KIV_ASSERT_FAIL(info->kName + "can't find");
    return nullptr;
  }
  // The parent must be set before the properties run, since ParentPos and Oder go through
  // getParent().
  parent->addChild(node, info->iOder);
  // Children come before the node's own properties because ChildProperty looks up a child that
  // must exist by then. A child that fails is left out: its null result is ignored and its
  // siblings are still built.
  for (WidgetInfo* child : info->kChild) createWidget(child, node);
  changeProperty(node, info->kProperty, kindPropertyOf(info->kType));
  applyRecord(node, info);
  // The children's actions have already started by now, inside their own createWidget calls.
  WidgetManagerAction::CreateAction(node);
  return node;
}

// The user record of a freshly built node: everything copied from its skin record.
void WidgetManager::applyRecord(Node* node, WidgetInfo* info) {
  KIV_CHECK(node->getUserObject() == nullptr, "createWidget: node already has a user object");
  WidgetUserInfo* record = WidgetUserInfo::create();
  record->kType = info->kType;
  record->kName = info->kName;
  record->kSkinName = info->kName;
  record->kUserInfo = info->kUserInfo;
  record->kAction = info->kAction;
  record->pInfo = info;
  node->setUserObject(record);
}

void WidgetManager::changePropertyByType(Node* node, const std::string& type, const std::string& key,
                                         const std::string& value) {
  if (!node) return;
  // Kind function first, general properties second: a key both understand is applied twice and the
  // general one has the last word.
  if (KindProperty kind = kindPropertyOf(type)) (this->*kind)(node, key, value);
  changeProperty(node, key, value);
}

void WidgetManager::changeProperty(Node* node, const std::vector<stringKeyValue>& list, KindProperty kind) {
  for (const stringKeyValue& entry : list) {
    if (kind) (this->*kind)(node, entry.Key, entry.Value);
    changeProperty(node, entry.Key, entry.Value);
  }
}

WidgetManager::KindProperty WidgetManager::kindPropertyOf(const std::string& type) {
  // The views point at string literals, so they stay valid as long as the static map. WidgetNode,
  // for example, has a factory but no entry here, so it gets just the general properties.
  static const std::unordered_map<std::string_view, KindProperty> kinds = {
      {"WidgetImagic", &WidgetManager::changeImagicProperty},
      {"WidgetClipper", &WidgetManager::changeClipperProperty},
      {"WidgetTxt", &WidgetManager::changeTxtProperty},
      {"WidgetColorTxt", &WidgetManager::changeColorTxtProperty},
      {"WidgetTxtAtlas", &WidgetManager::changeTxtAtlasProperty},
      {"WidgetEdit", &WidgetManager::changeEditProperty},
      {"WidgetButton", &WidgetManager::changeButtonProperty},
      {"WidgetCheckBox", &WidgetManager::changeCheckBoxProperty},
      {"WidgetSider", &WidgetManager::changeSiderProperty},
      {"WidgetProgressBar", &WidgetManager::changeProgressBarProperty},
      {"WidgetProgressTimer", &WidgetManager::changeProgressTimerProperty},
      {"Widget9Sprite", &WidgetManager::change9SpriteProperty},
      {"WidgetList", &WidgetManager::changeListProperty},
      {"WidgetRichText", &WidgetManager::changeRichTextProperty},
      {"WidgetAnimation", &WidgetManager::changeAnimationProperty},
      {"WidgetPanle", &WidgetManager::changePanleProperty},
      {"WidgetLayout", &WidgetManager::changeLayoutProperty},
  };
  auto it = kinds.find(type);
  return it == kinds.end() ? nullptr : it->second;
}

Node* WidgetManager::createByKind(WidgetInfo* info) {
  using Factory = std::function<Node*(WidgetManager*, WidgetInfo*)>;
// One kind name serves as map key, cast type and method suffix: KIV_KIND(WidgetTxt) maps
// "WidgetTxt" to a lambda that casts to WidgetTxt and calls createWidgetTxt. A new kind must
// therefore spell all three alike.
#define KIV_KIND(Kind) \
  {#Kind, [](WidgetManager* m, WidgetInfo* i) { return m->create##Kind(static_cast<Kind*>(i)); }}
  static const std::map<std::string, Factory> factories = {
      KIV_KIND(WidgetImagic),        KIV_KIND(WidgetNode),         KIV_KIND(WidgetNodeUI),
      KIV_KIND(WidgetTxt),           KIV_KIND(WidgetColorTxt),     KIV_KIND(WidgetTxtAtlas),
      KIV_KIND(WidgetEdit),          KIV_KIND(WidgetButton),       KIV_KIND(WidgetCheckBox),
      KIV_KIND(WidgetSelectBox),     KIV_KIND(WidgetSider),        KIV_KIND(WidgetProgressBar),
      KIV_KIND(WidgetProgressTimer), KIV_KIND(Widget9Sprite),      KIV_KIND(WidgetList),
      KIV_KIND(WidgetRichText),      KIV_KIND(WidgetAnimation),    KIV_KIND(WidgetPanle),
      KIV_KIND(WidgetSwitch_Button), KIV_KIND(WidgetLayout),       KIV_KIND(WidgetClipper),
  };
#undef KIV_KIND
  auto it = factories.find(info->kType);
  if (it == factories.end()) return nullptr;
  // A record's class always matches its type: both come from createWidgetInfoByType
  // or a copy of such a record.
  return it->second(this, info);
}

// Callback registry.

void WidgetManager::addButtonCBFun(const std::string& name, const void* target,
                                   std::function<void(Node*, WidgetUserInfo*)> fun) {
  // Nothing is deduplicated: registering the same name and target twice makes one press call the
  // function twice.
  s_kCBInfoListRelease.push_back({name, target, std::move(fun)});
}

void WidgetManager::addButtonCBBeginFun(const std::string& name, const void* target,
                                        std::function<void(Node*, WidgetUserInfo*)> fun) {
  s_kCBInfoListBegin.push_back({name, target, std::move(fun)});
}

void WidgetManager::DelBySecnce(const void* target) {
  auto& list = s_kCBInfoListRelease;
  for (auto it = list.begin(); it != list.end();) {
    it = it->pObject == target ? list.erase(it) : it + 1;
  }
}

namespace {

// Calls every entry of `list` under `name`; a copy is walked so that a callback may
// register more without invalidating the loop.
void callMatching(const std::vector<Button_CBInfo>& list, const std::string& name, Node* sender,
                  WidgetUserInfo* info) {
  // The copy also means that an entry removed by a callback still runs in this round, and one
  // added waits for the next call.
  std::vector<Button_CBInfo> matching;
  for (const Button_CBInfo& entry : list) {
    if (entry.kName == name) matching.push_back(entry);
  }
  // Holds the sender through the loop, since a callback may remove it from the tree and drop the
  // last other reference.
  engine::RefPtr<Node> keep(sender);
  for (const Button_CBInfo& entry : matching) entry.pFun(sender, info);
}

// Null for a null sender, a sender that is not a Node, and a node whose user object is absent or
// of another class.
WidgetUserInfo* senderRecord(engine::Ref* sender) {
  auto* node = dynamic_cast<Node*>(sender);
  return node ? dynamic_cast<WidgetUserInfo*>(node->getUserObject()) : nullptr;
}

}  // namespace

void WidgetManager::callButtonCB(const std::string& name, Node* sender, WidgetUserInfo* info) {
  callMatching(s_kCBInfoListRelease, name, sender, info);
}

void WidgetManager::ButtonReleaseEx(engine::Ref* sender, engine::ui::TouchEventType type) {
  auto* node = dynamic_cast<Node*>(sender);
  WidgetUserInfo* info = senderRecord(sender);
  if (!node || !KIV_CHECK(info != nullptr, "ButtonReleaseEx: sender without record")) return;
  if (type == engine::ui::TouchEventType::BEGAN) {
    callMatching(s_kCBInfoListBegin, info->kName, node, info);
  } else if (type == engine::ui::TouchEventType::ENDED) {
    ButtonAction(node, info, true);
  }
}

// Check boxes and sliders come through here too, so each of their change events runs the same
// ButtonAction as a finished press.
void WidgetManager::ButtonRelease(engine::Ref* sender) {
  auto* node = dynamic_cast<Node*>(sender);
  WidgetUserInfo* info = senderRecord(sender);
  if (!node || !KIV_CHECK(info != nullptr, "ButtonRelease: sender without record")) return;
  ButtonAction(node, info, true);
}

void WidgetManager::CheckButtonReleaseEx(engine::Ref* sender, engine::ui::CheckBox::EventType type) {
  (void)type;  // selected and unselected alike
  ButtonRelease(sender);
}

void WidgetManager::SilderValue(engine::Ref* sender) { ButtonRelease(sender); }

Node* WidgetManager::getBaseNode(Node* node) {
  for (Node* n = node; n; n = n->getParent()) {
    // A node without a widget record is passed over and the climb goes on to its parent.
    auto* info = dynamic_cast<WidgetUserInfo*>(n->getUserObject());
    if (info && info->bRoot) return n;
  }
  return nullptr;
}
