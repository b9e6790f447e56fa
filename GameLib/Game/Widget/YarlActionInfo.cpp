/*
 * Maps the element names of script actions to record classes and fills the records from the
 * elements' attributes. makers() is the one table behind both isYarlActionElement and
 * createYarlActionInfo, so a name counts as an action exactly when a record can be made for it. A
 * record is created first and filled by its readKind afterwards, which stores values and runs no
 * action. The list in keptRecords() owns the records; the parent and followers links own nothing.
 */
#include "GameLib/Game/Widget/YarlActionInfo.h"

#include <functional>
#include <map>

#include "engine/core/log.h"

using utility::AttributeDict;

namespace {

using Maker = std::function<YarlActionInfo*()>;

template <class T>
Maker maker() {
  return [] { return new T(); };
}

const std::map<std::string, Maker>& makers() {
  // Built on the first call and constant afterwards. A new kind needs a row here, and its name
  // must match the element exactly, case included.
  static const std::map<std::string, Maker> table = {
      {"EmptyAction", maker<YarlActionInfo>()},
      {"WaiteTime", maker<YarlActionWaiteTime>()},
      {"SetPos", maker<YarlActionSetPos>()},
      {"RemoveSelf", maker<YarlActionRemoveSelf>()},
      {"Visible", maker<YarlActionSetVisible>()},
      {"StopAllAction", maker<YarlActionStopAllAction>()},
      {"SetOder", maker<YarlActionSetOder>()},
      {"SplineTo", maker<YarlActionSplineTo>()},
      {"BizerTo", maker<YarlActionBizerTo>()},
      {"BizerBy", maker<YarlActionBizerBy>()},
      {"MoveTo", maker<YarlActionMoveTo>()},
      {"MoveBy", maker<YarlActionMoveBy>()},
      {"MoveToBySpd", maker<YarlActionMoveToBySpd>()},
      {"Gravity", maker<YarlActionGravity>()},
      {"SetScale", maker<YarlActionSetScale>()},
      {"ScaleTo", maker<YarlActionScaleTo>()},
      {"ScaleXTo", maker<YarlActionScaleXTo>()},
      {"ScaleYTo", maker<YarlActionScaleYTo>()},
      {"SetProgress", maker<YarlActionSetProgress>()},
      {"ProgressTo", maker<YarlActionProgressTo>()},
      {"SetSize", maker<YarlActionSetSize>()},
      {"SizeTo", maker<YarlActionSizeTo>()},
      {"SetAple", maker<YarlActionSetAple>()},
      {"ApleTo", maker<YarlActionApleTo>()},
      {"SetRota", maker<YarlActionSetRota>()},
      {"RotaTo", maker<YarlActionRotaTo>()},
      {"RotaBy", maker<YarlActionRotaBy>()},
      {"CreateWidget", maker<YarlActionCreateWidget>()},
      {"RunAnim", maker<YarlActionRunAnim>()},
      {"PlaySound", maker<YarlActionPlaySound>()},
      {"SetTxt", maker<YarlActionSetTxt>()},
      {"CallAction", maker<YarlActionCallAction>()},
      {"CallButton", maker<YarlActionCallButton>()},
      {"SetImage", maker<YarlActionSetImage>()},
  };
  return table;
}

// Every record made, so that they stay reachable for the life of the process.
std::vector<YarlActionInfo*>& keptRecords() {
  // The vector itself lives on the heap and is not deleted, so static destruction at exit leaves
  // the list intact.
  static std::vector<YarlActionInfo*>* records = new std::vector<YarlActionInfo*>();
  return *records;
}

RandFloat randFloat(const char* key, const AttributeDict& atts) { return utility::valueForRandFloat(key, atts); }
RandPos randPos(const char* key, const AttributeDict& atts) { return utility::valueForRandPos(key, atts); }

}  // namespace

bool isYarlActionElement(const std::string& elementName) { return makers().count(elementName) != 0; }

YarlActionInfo* createYarlActionInfo(const std::string& elementName) {
  auto it = makers().find(elementName);
  if (it == makers().end()) return nullptr;
  YarlActionInfo* record = it->second();
  // Every class starts out with the type "EmptyAction", so the real name is set here; the action
  // reader matches end tags against it.
  record->type = elementName;
  keptRecords().push_back(record);
  return record;
}

void releaseYarlActionRecords() {
  // Followers are plain pointers to records in this same list, so each record is deleted once and
  // the order does not matter. Clearing the list keeps a later call from deleting them again.
  for (YarlActionInfo* record : keptRecords()) delete record;
  keptRecords().clear();
}

void YarlActionWaiteTime::readKind(const AttributeDict& atts) { time = randFloat("Time", atts); }

void YarlActionSetPos::readKind(const AttributeDict& atts) { pos = randPos("Pos", atts); }

void YarlActionRemoveSelf::readKind(const AttributeDict& atts) { parentTag = utility::valueForInt("ParentTag", atts); }

void YarlActionSetVisible::readKind(const AttributeDict& atts) { visible = utility::valueForBool("Visible", atts); }

void YarlActionSetOder::readKind(const AttributeDict& atts) { oder = utility::valueForInt("Oder", atts); }

void YarlActionSplineTo::readKind(const AttributeDict& atts) {
  time = randFloat("Time", atts);
  tension = randFloat("Tension", atts);
  // Counts up until a key is absent: Pos0, Pos1 and Pos3 give two points, and Pos3 is ignored. An
  // attribute that is present counts even when its text is empty.
  for (int i = 0;; ++i) {
    std::string key = "Pos" + std::to_string(i);
    if (atts.find(key) == atts.end()) break;
    points.push_back(randPos(key.c_str(), atts));
  }
  KIV_CHECK(!points.empty(), "SplineTo without Pos0");
}

void YarlActionBizer::readKind(const AttributeDict& atts) {
  time = randFloat("Time", atts);
  pos1 = randPos("Pos1", atts);
  destPos = randPos("DestPos", atts);
}

void YarlActionMoveTo::readKind(const AttributeDict& atts) {
  time = randFloat("Time", atts);
  pos = randPos("Pos", atts);
  destX = utility::valueForBool("DestX", atts);
  destY = utility::valueForBool("DestY", atts);
}

void YarlActionMoveBy::readKind(const AttributeDict& atts) {
  time = randFloat("Time", atts);
  pos = randPos("Pos", atts);
}

// Reads a speed where MoveTo reads "Time"; the other attributes are the same.
void YarlActionMoveToBySpd::readKind(const AttributeDict& atts) {
  moveSpd = randFloat("MoveSpd", atts);
  pos = randPos("Pos", atts);
  destX = utility::valueForBool("DestX", atts);
  destY = utility::valueForBool("DestY", atts);
}

void YarlActionGravity::readKind(const AttributeDict& atts) {
  time = randFloat("Time", atts);
  gravity = randFloat("Gravity", atts);
}

// key_ is a bare pointer passed in by the derived constructor, so its text must outlive the
// record; the string literals used there do. SetScale, for example, passes "Scale".
void YarlActionOneValue::readKind(const AttributeDict& atts) { value = randFloat(key_, atts); }

// RotaTo and RotaBy both read "Rota" here, so only their type and class tell them apart
// afterwards.
void YarlActionTimedValue::readKind(const AttributeDict& atts) {
  time = randFloat("Time", atts);
  value = randFloat(key_, atts);
}

void YarlActionSetSize::readKind(const AttributeDict& atts) { size = randPos("Size", atts); }

void YarlActionSizeTo::readKind(const AttributeDict& atts) {
  time = randFloat("Time", atts);
  size = randPos("Size", atts);
}

// The offset is read as a plain point, not a random one, so it is settled here and not drawn when
// the action starts.
void YarlActionCreateWidget::readKind(const AttributeDict& atts) {
  offectPos = utility::valueForPoint("OffectPos", atts);
  widgetName = utility::valueForKey("WidgetName", atts);
  rootNode = utility::valueForBool("RootNode", atts);
}

void YarlActionRunAnim::readKind(const AttributeDict& atts) { animName = utility::valueForKey("AnimName", atts); }

void YarlActionPlaySound::readKind(const AttributeDict& atts) { soundName = utility::valueForKey("SoundName", atts); }

void YarlActionSetTxt::readKind(const AttributeDict& atts) { txt = utility::valueForKey("Txt", atts); }

// The four names are only stored; nothing is looked up here, so reading does not need the named
// nodes or actions to exist yet.
void YarlActionCallAction::readKind(const AttributeDict& atts) {
  otherNodeName = utility::valueForKey("OtherNodeName", atts);
  selfActionName = utility::valueForKey("SelfActionName", atts);
  otherActionName = utility::valueForKey("OtherActionName", atts);
  actionParentName = utility::valueForKey("ActionParentName", atts);
}

void YarlActionCallButton::readKind(const AttributeDict& atts) { buttonName = utility::valueForKey("ButtonName", atts); }

// The file name is kept as a UserString, where SetTxt keeps its text as a plain string.
void YarlActionSetImage::readKind(const AttributeDict& atts) { imageFile = utility::valueForUserString("ImageFile", atts); }
