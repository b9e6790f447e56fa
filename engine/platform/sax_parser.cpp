/*
 * Runs expat over a file or a buffer and forwards its events to the delegator. The file overload
 * loads the whole text and passes it to the buffer overload, which lends expat a ParseContext so
 * that the plain callback functions can reach the parser and the delegator. Failures go through
 * fail(), which sets lastError_, and a new parse clears that text first.
 */
#include "engine/platform/sax_parser.h"

#include <expat.h>

#include <climits>
#include <cstring>
#include <strings.h>

#include "engine/core/log.h"
#include "engine/platform/file_utils.h"

namespace engine {
namespace {

const char* kTag = "SAXParser";
const char* kNoAttributes[] = {nullptr};

struct ParseContext {
  SAXParser* parser;
  SAXDelegator* delegator;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** atts) {
  auto* c = static_cast<ParseContext*>(data);
  // The ctx the delegator receives is the SAXParser itself. Without a delegator the document is
  // still checked for well-formedness.
  if (c->delegator) c->delegator->startElement(c->parser, name, atts ? atts : kNoAttributes);
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
  auto* c = static_cast<ParseContext*>(data);
  if (c->delegator) c->delegator->endElement(c->parser, name);
}

void XMLCALL onText(void* data, const XML_Char* s, int len) {
  auto* c = static_cast<ParseContext*>(data);
  if (c->delegator) c->delegator->textHandler(c->parser, s, len);
}

}  // namespace

const char* findAttribute(const char** atts, const char* name) {
  if (!atts || !name) return nullptr;
  // Names sit at even indexes with their values right after them: in {"id", "7", null} a search
  // for "id" returns atts[1], "7".
  for (int i = 0; atts[i]; i += 2) {
    if (std::strcmp(atts[i], name) == 0) return atts[i + 1];
  }
  return nullptr;
}

bool SAXParser::init(const char* encoding) {
  return encoding == nullptr || strcasecmp(encoding, "UTF-8") == 0 || strcasecmp(encoding, "UTF8") == 0;
}

void SAXParser::fail(std::string message) {
  lastError_ = std::move(message);
  if (!quiet_) logError(kTag, "%s", lastError_.c_str());
}

bool SAXParser::parse(const std::string& fileName) {
  lastError_.clear();
  std::string data;  // readFile finds the file along the search paths
  if (!FileUtils::getInstance()->readFile(fileName, data)) {
    fail("cannot open XML file " + fileName);
    return false;
  }
  return parse(data.data(), data.size(), fileName);
}

bool SAXParser::parse(const char* data, size_t size) { return parse(data, size, "<memory>"); }

bool SAXParser::parse(const char* data, size_t size, const std::string& sourceName) {
  lastError_.clear();
  if (!data && size > 0) {
    fail(sourceName + ": no data");
    return false;
  }
  XML_Parser parser = XML_ParserCreate("UTF-8");
  if (!parser) {
    fail("cannot create an XML parser for " + sourceName);
    return false;
  }
  // Living on this stack frame is enough, because expat calls back only inside XML_Parse below.
  ParseContext context{this, delegator_};
  XML_SetUserData(parser, &context);
  XML_SetElementHandler(parser, onStart, onEnd);
  XML_SetCharacterDataHandler(parser, onText);
  // Fed in pieces so that sizes above INT_MAX stay correct.
  const size_t kChunk = 1 << 20;
  bool ok = true;
  size_t offset = 0;
  // Runs at least once, so an empty buffer still reaches expat as a final piece and fails for want
  // of a root element. A size of 2,500,000 gives pieces of 1,048,576, 1,048,576 and 402,848, with
  // last set only on the third.
  do {
    size_t piece = size - offset < kChunk ? size - offset : kChunk;
    bool last = offset + piece == size;
    if (XML_Parse(parser, data ? data + offset : "", static_cast<int>(piece), last ? 1 : 0) == XML_STATUS_ERROR) {
      fail(sourceName + ": " + XML_ErrorString(XML_GetErrorCode(parser)) + " at line " +
           std::to_string(static_cast<unsigned long>(XML_GetCurrentLineNumber(parser))));
      ok = false;
      break;
    }
    offset += piece;
  } while (offset < size);
  XML_ParserFree(parser);
  return ok;
}

}  // namespace engine
