// Web requests whose answers come back as text or as a parsed JSON document, over the
// engine's HTTP client. One per process (MCWebReq::instance()).
// Requests under way are kept with their callbacks until the answer arrives on the
// main thread. A failed request reaches a text callback as the empty text and never
// reaches a document callback; an answer that is not JSON reaches no document
// callback. The document lives only during its callback. Secrets in logged URLs and
// answers are hidden (WebLogText.h).
// getFileEx is the plain GET whose answer goes straight to the caller (downloads).
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include <rapidjson/document.h>

#include "engine/core/ref.h"
#include "engine/net/http_client.h"

class MCWebReq {
 public:
  using DocumentCallback = std::function<void(rapidjson::Document*)>;
  using TextCallback = std::function<void(std::string)>;
  using FileCallback = std::function<void(engine::HttpClient*, engine::HttpResponse*)>;

  struct SendStructInfo {
    engine::RefPtr<engine::HttpRequest> pRequest;
    DocumentCallback kCallBack;
    TextCallback kCallBackStr;
  };

  static MCWebReq& instance();

  // Appends "key=value" to a query ("&" first unless the URL is empty or ends in "?");
  // values are appended as they are.
  static void pushValue(std::string& url, const std::string& key, const std::string& value);
  static void pushValue(std::string& url, const std::string& key, int value);
  static void pushValue(std::string& url, const std::string& key, const char* value);
  // pushValue<T>: any value the standard stream writes; integers (bytes too) in decimal.
  template <class T>
  static void pushValue(std::string& url, const std::string& key, const T& value) {
    std::ostringstream text;
    if constexpr (std::is_integral<T>::value && !std::is_same<T, bool>::value) {
      text << +value;  // promoted, so a byte is a number and not a character
    } else {
      text << value;
    }
    pushValue(url, key, text.str());
  }

  void sendRequestDocumentUrl(const std::string& url, DocumentCallback documentCallback, TextCallback textCallback,
                              const std::string& body);
  void sendRequestDocument(const std::string& url, DocumentCallback callback);
  void sendRequestStr(const std::string& url, TextCallback callback);
  void sendRequestStr(const std::string& url, TextCallback callback, const std::string& body);
  engine::HttpRequest* getFileEx(const std::string& url, FileCallback callback);

  static std::string getDataValueStr(const rapidjson::Value* document, const std::string& key);
  static int getDataValueInt(const rapidjson::Value* document, const std::string& key);
  static std::string getDataValueStr(const rapidjson::Value& document, const std::string& key) {
    return getDataValueStr(&document, key);
  }
  static int getDataValueInt(const rapidjson::Value& document, const std::string& key) {
    return getDataValueInt(&document, key);
  }

  size_t requestsUnderWay() const { return m_kWebSend.size(); }

 private:
  MCWebReq() = default;
  void resCallBack(engine::HttpClient* client, engine::HttpResponse* response);

  std::vector<SendStructInfo> m_kWebSend;
};
