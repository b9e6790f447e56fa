// Reader of skin files: registers every top-level widget element as a skin in the
// widget manager, with its attributes, properties, user strings, action bindings,
// children ("WidgetSkinChild" = a deep copy of a skin registered earlier) and script
// actions (every start tag is first offered to the action reader). "LoadPlist" adds
// sprite frames; "LoadSkin" reads another skin file at once.
// Words: open record = a widget element whose end tag has not come yet.
// Limits: main thread only. A "WidgetSkinChild" of an unregistered skin is reported
// and builds nothing, content included, as is a copy of a skin still being read or
// of more than kMaxCopyRecords records. A file already being read (a "LoadSkin"
// loop) is reported and not read again; reading nests at most 16 files deep.
// Depends on WidgetManager, WidgetInfo, YarlActionReader, engine/platform (SAX parser,
// file search, sprite frames).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "GameLib/Game/Script/AttributeDict.h"
#include "GameLib/Game/Widget/WidgetInfo.h"
#include "GameLib/Game/Widget/YarlActionReader.h"
#include "engine/platform/sax_parser.h"

class WidgetSkinXMLparse : public engine::SAXDelegator {
 public:
  // The largest skin (in records) a "WidgetSkinChild" copies.
  static constexpr size_t kMaxCopyRecords = 4096;
  // Reads the file (resolved with the engine's file search).
  explicit WidgetSkinXMLparse(const std::string& fileName);
  // Reads a document held in memory.
  WidgetSkinXMLparse(const char* data, size_t size);
  // Destroys unregistered records a broken document left open.
  ~WidgetSkinXMLparse() override;
  // Whether the document was read to its end.
  bool ok() const { return ok_; }

  void startElement(void* ctx, const char* name, const char** atts) override;
  void endElement(void* ctx, const char* name) override;

 private:
  struct OpenRecord {
    WidgetInfo* info;       // null: an element that builds nothing
    std::string closeName;  // the end tag that closes it besides "WidgetSkinChild"
    bool orphan;            // a top-level record nobody registered: destroyed at its end
  };
  bool copyable(const WidgetInfo* skin) const;
  static size_t countRecords(const WidgetInfo* info);
  void openWidget(WidgetInfo* info, const std::string& elementName);
  bool insideSkipped() const;
  void addEntry(const std::string& name, const utility::AttributeDict& atts);
  void read(const std::string& fileName);

  std::vector<OpenRecord> open_;
  YarlActionReader actions_;
  bool ok_ = false;
};
