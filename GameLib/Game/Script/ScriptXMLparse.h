// Reader of script value files. Every start tag is applied as it is read; nesting,
// text and end tags do not matter. Elements: "ScriptValueInt", "ScriptValueFloat",
// "ScriptValueStr", "ScriptValuePoint", "ScriptValueSize" (Key, Value; first
// definition wins), "ReplaceStr" (Key, Value; overwrites a text), "LoadPic" (Texture;
// preloads an image) and "LoadFrames" (ListFile, ImgFile; adds sprite frames).
// Other elements are ignored; a missing attribute reads as the empty text.
// Limits: main thread only; a missing or broken file is reported by the SAX parser
// (values read before the error stay). Depends on ScriptData, AttributeDict and
// engine/platform (FileUtils, SAXParser, TextureCache, SpriteFrameCache).
#pragma once

#include <string>

#include "engine/platform/sax_parser.h"

class ScriptXMLparse : public engine::SAXDelegator {
 public:
  // Reads the file (resolved through the engine's file search) into the current store.
  explicit ScriptXMLparse(const std::string& fileName);
  // Reads a document held in memory (tests, tools).
  ScriptXMLparse(const char* data, size_t size);

  // Whether the document was read to its end without a parse error.
  bool ok() const { return ok_; }

  void startElement(void* ctx, const char* name, const char** atts) override;
  void endElement(void* ctx, const char* name) override;

 private:
  bool ok_ = false;
};
