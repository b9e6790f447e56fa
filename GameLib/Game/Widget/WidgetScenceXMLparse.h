// Reader of scene files: builds a screen under a given node (the scene root) by
// instantiating registered skins ("Widget"), naming the instances and adjusting their
// properties, user strings and action bindings; "MoveWidget" reopens a widget already
// built under the root, "ScenceXml" reads a nested scene file under the innermost open
// node, "LoadSkin" reads a skin file, "ReloadSound" preloads an effect. The root gets a
// fresh scene-root record. While the process-wide switch is off (setTest(false)) scene
// files are read but change nothing.
// Words: open node = the node the elements inside a "Widget" or "MoveWidget" apply to.
// Limits: main thread only. A skin that is missing together with the "Error" skin, or
// a "MoveWidget" that finds nothing, builds or changes nothing for that element and
// its content. A nested scene file already being read is reported and skipped;
// reading nests at most 16 files deep.
// Depends on WidgetManager, WidgetFun, WidgetSkinXMLparse, SoundFun, engine/platform.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "GameLib/Game/Script/AttributeDict.h"
#include "GameLib/Game/Widget/WidgetInfo.h"
#include "engine/core/node.h"
#include "engine/platform/sax_parser.h"

extern bool bWidgetScenceXMLparseTest;

class WidgetScenceXMLparse : public engine::SAXDelegator {
 public:
  WidgetScenceXMLparse(const std::string& fileName, engine::Node* node);
  // Reads a document held in memory.
  WidgetScenceXMLparse(const char* data, size_t size, engine::Node* node);
  static void setTest(bool on);
  // Whether the document was read to its end (false too while the switch is off).
  bool ok() const { return ok_; }

  void startElement(void* ctx, const char* name, const char** atts) override;
  void endElement(void* ctx, const char* name) override;

 private:
  bool begin(engine::Node* node);
  void instantiate(const utility::AttributeDict& atts);
  void moveWidget(const utility::AttributeDict& atts);
  bool insideWidget(const char* element);
  engine::Node* innermost() const { return nodes_.empty() ? nullptr : nodes_.back(); }

  engine::Node* root_ = nullptr;
  std::vector<engine::Node*> nodes_;     // nulls: elements that build nothing
  std::vector<WidgetInfo*> records_;     // nulls likewise
  bool ok_ = false;
};
