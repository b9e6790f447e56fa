/*
 * Sends POST requests and routes each answer back to the callbacks stored with it. The send
 * variants all end in sendRequestDocumentUrl, which records the request; resCallBack finds that
 * record, removes it and runs the text callback, then the document callback if the text parses as
 * JSON. getFileEx bypasses this list, so its requests aren't counted by requestsUnderWay. The
 * static getters read single members from an answer without failing on a wrong shape.
 */
#include "GameLib/GameNet/MCWebReq.h"

#include "GameLib/GameNet/WebLogText.h"
#include "engine/core/log.h"

namespace {
const char* kTag = "MCWebReq";
}

MCWebReq& MCWebReq::instance() {
  // Created on first use and not deleted, so request callbacks that captured the object stay valid
  // during shutdown.
  static MCWebReq* web = new MCWebReq();
  return *web;
}

void MCWebReq::pushValue(std::string& url, const std::string& key, const std::string& value) {
  // Starting from "a?", adding k=1 gives "a?k=1" and then n=2 gives "a?k=1&n=2". Nothing is
  // escaped, so a value containing "&" must be encoded by the caller.
  if (!url.empty() && url.back() != '?') url += "&";
  url += key;
  url += "=";
  url += value;
}

void MCWebReq::pushValue(std::string& url, const std::string& key, int value) { pushValue(url, key, std::to_string(value)); }

void MCWebReq::pushValue(std::string& url, const std::string& key, const char* value) {
  // A null pointer becomes an empty value, since building a std::string from null is undefined.
  pushValue(url, key, std::string(value ? value : ""));
}

void MCWebReq::sendRequestDocumentUrl(const std::string& url, DocumentCallback documentCallback,
                                      TextCallback textCallback, const std::string& body) {
  auto* request = engine::HttpRequest::create();
  request->setUrl(url);
  request->setRequestType(engine::HttpRequest::Type::POST);
  request->setRequestData(body.data(), body.size());
  request->setResponseCallback([this](engine::HttpClient* c, engine::HttpResponse* r) { resCallBack(c, r); });
  engine::logDebug(kTag, "web url:%s", webLogText(url).c_str());
  engine::HttpClient::getInstance()->send(request);
  // Stored after the send, which relies on the answer not arriving inside send itself. The counted
  // reference keeps the request alive, so its address stays unique for the match in resCallBack.
  m_kWebSend.push_back(SendStructInfo{request, std::move(documentCallback), std::move(textCallback)});
}

void MCWebReq::sendRequestDocument(const std::string& url, DocumentCallback callback) {
  sendRequestDocumentUrl(url, std::move(callback), nullptr, "");
}

void MCWebReq::sendRequestStr(const std::string& url, TextCallback callback) {
  sendRequestDocumentUrl(url, nullptr, std::move(callback), "");
}

void MCWebReq::sendRequestStr(const std::string& url, TextCallback callback, const std::string& body) {
  sendRequestDocumentUrl(url, nullptr, std::move(callback), body);
}

engine::HttpRequest* MCWebReq::getFileEx(const std::string& url, FileCallback callback) {
  auto* request = engine::HttpRequest::create();
  request->setUrl(url);
  request->setRequestType(engine::HttpRequest::Type::GET);
  request->setResponseCallback(std::move(callback));
  engine::HttpClient::getInstance()->send(request);
  return request;
}

void MCWebReq::resCallBack(engine::HttpClient*, engine::HttpResponse* response) {
  // Matched by request address and not by URL, so two requests to the same URL keep their own
  // callbacks.
  auto it = m_kWebSend.begin();
  while (it != m_kWebSend.end() && it->pRequest.get() != response->getHttpRequest()) ++it;
  if (it == m_kWebSend.end()) {
    KIV_ASSERT_FAIL("web answer without its request");
    return;
  }
  // Copied out and erased before any callback runs: a callback may send another request, and
  // growing the vector would invalidate the iterator.
  SendStructInfo info = *it;
  m_kWebSend.erase(it);

  std::string text;
  if (response->isSucceed()) {
    text.assign(response->body().begin(), response->body().end());
    engine::logDebug(kTag, "WebReq::getParseResData Sucess = %s", webLogText(text).c_str());
  } else {
    engine::logError(kTag, "error:%s, code:%ld", response->getErrorBuffer().c_str(), response->getResponseCode());
    engine::logError(kTag, "WebReq::getParseResData error = %s", response->getErrorBuffer().c_str());
  }
  // Runs after failures too, with empty text, so the receiver can't tell a failure from an empty
  // answer.
  if (info.kCallBackStr) info.kCallBackStr(text);
  if (!info.kCallBack || text.empty()) return;
  rapidjson::Document document;
  document.Parse(text.c_str(), text.size());
  if (document.HasParseError()) {
    engine::logError(kTag, "json parse error %d", static_cast<int>(document.GetParseError()));
    return;
  }
  // The document is a local object; a callback must copy what it wants to keep.
  info.kCallBack(&document);
}

std::string MCWebReq::getDataValueStr(const rapidjson::Value* document, const std::string& key) {
  if (!document || !document->IsObject()) return "";
  auto it = document->FindMember(key.c_str());
  if (it == document->MemberEnd() || !it->value.IsString()) return "";
  // Built with the stored length, so a zero character inside the JSON string doesn't cut it short.
  return std::string(it->value.GetString(), it->value.GetStringLength());
}

int MCWebReq::getDataValueInt(const rapidjson::Value* document, const std::string& key) {
  if (!document || !document->IsObject()) return 0;
  auto it = document->FindMember(key.c_str());
  // A missing key, 1.5, "5" or 3000000000 (beyond int) all give 0, the same as a real 0. The type
  // check must precede GetInt, which requires an int value.
  if (it == document->MemberEnd() || !it->value.IsInt()) return 0;
  return it->value.GetInt();
}
