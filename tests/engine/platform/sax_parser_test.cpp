/*
 * Feeds XML to the SAX parser from memory and from files and compares the callbacks with an
 * expected list. The parser sends events to its delegator as it reads, so a document that fails
 * halfway has already delivered its beginning, and the return value alone tells whether it was
 * well formed. Errors go to the log, which LogCapture collects, unless the parser is set to quiet;
 * then the caller reads them from lastError().
 */
#include "engine/platform/sax_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log_capture.h"
#include "engine/platform/file_utils.h"
#include "tests/support/temp_dir.h"

namespace engine {
namespace {

// Writes every event as one line: "<name a=1 b=2>", "</name>", "text:...".
class EventLog : public SAXDelegator {
 public:
  void startElement(void*, const char* name, const char** atts) override {
    std::string line = std::string("<") + name;
    // Attributes come as a flat list of name, value, name, value, closed by a null in a name's
    // place, hence the step of two.
    for (int i = 0; atts[i]; i += 2) line += std::string(" ") + atts[i] + "=" + atts[i + 1];
    events.push_back(line + ">");
  }
  void endElement(void*, const char* name) override { events.push_back(std::string("</") + name + ">"); }
  // The length is passed along, so s must not be read as a null-terminated string; pieces are
  // joined in the order they arrive.
  void textHandler(void*, const char* s, int len) override { text.append(s, static_cast<size_t>(len)); }
  std::vector<std::string> events;
  std::string text;
};

// Uses a new parser for each call, so no state carries over between cases; the log is the caller's
// and isn't cleared.
bool parseText(const std::string& xml, EventLog& log) {
  SAXParser parser;
  EXPECT_TRUE(parser.init("UTF-8"));
  parser.setDelegator(&log);
  return parser.parse(xml.data(), xml.size());
}

TEST(SAXParser, ElementsAndAttributesArriveInDocumentOrder) {
  EventLog log;
  ASSERT_TRUE(parseText(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<Root A=\"1\">\n  <Item Key=\"k\" Value=\"&lt;v&amp;\"/>hello<Empty/>\n"
      "  <Deep><Inner Name=\"\xE4\xB8\xAD\"/></Deep>\n</Root>",
      log));
  // Entities arrive decoded, so "&lt;v&amp;" becomes "<v&", and a self-closing element gives a
  // start and an end event like any other.
  std::vector<std::string> expected = {"<Root A=1>", "<Item Key=k Value=<v&>", "</Item>", "<Empty>", "</Empty>",
                                       "<Deep>", "<Inner Name=\xE4\xB8\xAD>", "</Inner>", "</Deep>", "</Root>"};
  EXPECT_EQ(log.events, expected);
  // The text also holds the line breaks and spaces between elements, so the test searches it
  // instead of comparing it whole.
  EXPECT_NE(log.text.find("hello"), std::string::npos);
}

TEST(SAXParser, BrokenInputIsReportedOnceWithLineAndStops) {
  struct Case {
    const char* what;
    std::string xml;
    const char* line;
  } cases[] = {
      {"mismatched tag", "<a>\n<b>\n</a>", "line 3"},
      {"truncated", "<a>\n<b x=\"1\"", "line 2"},
      {"two roots", "<a/>\n<b/>", "line 2"},
      {"bad attribute", "<a x=1/>", "line 1"},
      {"empty", "", "line 1"},
      {"not xml", "\x01\x02\xff garbage", "line 1"},
  };
  for (const auto& c : cases) {
    // Made anew for each case, so the count of one below belongs to this document alone.
    LogCapture capture;
    EventLog log;
    EXPECT_FALSE(parseText(c.xml, log)) << c.what;
    ASSERT_EQ(capture.lines().size(), 1u) << c.what;
    EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture.contains(c.line)) << c.what << ": " << capture.lines()[0].text;
  }
}

TEST(SAXParser, EventsBeforeAnErrorAreDelivered) {
  LogCapture capture;
  EventLog log;
  EXPECT_FALSE(parseText("<a><b k=\"v\"/><c>", log));
  // "<c>" has no matching end event, so a delegator can't rely on start and end events being
  // balanced when the parse fails.
  std::vector<std::string> expected = {"<a>", "<b k=v>", "</b>", "<c>"};
  EXPECT_EQ(log.events, expected);
}

TEST(SAXParser, FilesAreFoundThroughTheSearchPaths) {
  testing_support::TempDir dir;
  dir.write("xml/doc.xml", "<Doc><X/></Doc>");
  dir.write("xml/bad.xml", "<Doc>\n<X>\n");
  // This changes the shared FileUtils, which is why the test ends with a reset.
  FileUtils::getInstance()->setSearchPaths({dir.path()});
  SAXParser parser;
  parser.init(nullptr);
  EventLog log;
  parser.setDelegator(&log);
  EXPECT_TRUE(parser.parse(std::string("xml/doc.xml")));
  // Two elements, each with a start and an end event.
  EXPECT_EQ(log.events.size(), 4u);

  LogCapture capture;
  EXPECT_FALSE(parser.parse(std::string("xml/missing.xml")));
  EXPECT_FALSE(parser.parse(std::string("xml/bad.xml")));
  ASSERT_EQ(capture.lines().size(), 2u);
  EXPECT_TRUE(capture.contains("xml/missing.xml"));
  EXPECT_TRUE(capture.contains("xml/bad.xml"));
  EXPECT_TRUE(capture.contains("line 3"));
  FileUtils::getInstance()->resetForTests();
}

TEST(SAXParser, QuietParserKeepsTheErrorForItsCaller) {
  LogCapture capture;
  SAXParser parser;
  parser.setQuiet(true);
  // No init() call is needed before parsing. The third argument names the document in error
  // messages; nothing is opened under that name.
  EXPECT_FALSE(parser.parse("<a>", 3, "mem.xml"));
  EXPECT_TRUE(capture.lines().empty());
  EXPECT_NE(parser.lastError().find("mem.xml"), std::string::npos);
  EXPECT_TRUE(parser.parse("<a/>", 4, "mem.xml"));
  // A successful parse clears the error of the one before it.
  EXPECT_EQ(parser.lastError(), "");
}

TEST(SAXParser, WithoutDelegatorOnlyChecksTheDocument) {
  SAXParser parser;
  EXPECT_TRUE(parser.parse("<a><b/></a>", 11));
  // An encoding the parser doesn't take is refused here, before any document is read.
  EXPECT_FALSE(parser.init("ISO-8859-1"));
}

TEST(SAXParser, FindAttribute) {
  const char* atts[] = {"Key", "k", "Value", "", nullptr};
  EXPECT_STREQ(findAttribute(atts, "Key"), "k");
  EXPECT_STREQ(findAttribute(atts, "Value"), "");
  // Names are compared with case. A missing attribute gives null, while one that is present but
  // empty gives "", so callers can tell them apart.
  EXPECT_EQ(findAttribute(atts, "key"), nullptr);
  EXPECT_EQ(findAttribute(nullptr, "Key"), nullptr);
}

}  // namespace
}  // namespace engine
