/*
 * Runs one blocking HTTP or HTTPS request through a libcurl that is opened at run time.
 * initTransfers binds the functions once per process; runTransfer makes that call itself, then
 * sets up an easy handle, performs it and turns the outcome into a TransferResult. Body bytes pass
 * from libcurl through onBody straight into the result. The table of function pointers is shared
 * between transfers and only read after set-up, and a failed bind stays in it as text that later
 * transfers report.
 */
#include "engine/net/curl_transfer.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/platform/shared_library.h"

namespace engine {
namespace {

// libcurl, opened on the first transfer: linked, it and the TLS, Kerberos, LDAP and SSH
// libraries it pulls in were loaded at every start, also by runs that never ask for a
// page.
struct CurlLibrary {
  decltype(&curl_global_init) globalInit = nullptr;
  decltype(&curl_easy_init) easyInit = nullptr;
  decltype(&curl_easy_setopt) setopt = nullptr;
  decltype(&curl_easy_perform) perform = nullptr;
  decltype(&curl_easy_getinfo) getinfo = nullptr;
  decltype(&curl_easy_cleanup) cleanup = nullptr;
  decltype(&curl_easy_strerror) strerror = nullptr;
  decltype(&curl_slist_append) slistAppend = nullptr;
  decltype(&curl_slist_free_all) slistFreeAll = nullptr;
  std::string error;  // empty when every function is bound

  void open() {
    static SharedLibrary library({"libcurl.so.4"});  // the OpenSSL build the headers come from
    // The chain stops at the first name that does not bind, leaving the later pointers null, so
    // error must be checked before any of them is called.
    bool ok = library.bind(globalInit, "curl_global_init") && library.bind(easyInit, "curl_easy_init") &&
              library.bind(setopt, "curl_easy_setopt") && library.bind(perform, "curl_easy_perform") &&
              library.bind(getinfo, "curl_easy_getinfo") && library.bind(cleanup, "curl_easy_cleanup") &&
              library.bind(strerror, "curl_easy_strerror") && library.bind(slistAppend, "curl_slist_append") &&
              library.bind(slistFreeAll, "curl_slist_free_all");
    if (!ok) error = "HTTP is not available: " + library.error();
  }
};

CurlLibrary& curl() {
  static CurlLibrary library;
  return library;
}

struct Sink {
  std::vector<char>* body;
  size_t limit;
  bool overflow = false;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto* sink = static_cast<Sink*>(user);
  size_t n = size * count;
  // Tested before the append, so the body never passes the limit: with a limit of 10 and 8 bytes
  // held, a chunk of 2 is taken and a chunk of 3 ends the transfer.
  if (sink->body->size() + n > sink->limit) {
    sink->overflow = true;
    return 0;  // ends the transfer with a write error
  }
  sink->body->insert(sink->body->end(), data, data + n);
  return n;
}

// The error text of a failed transfer; certificate failures say so first.
std::string transferError(CURLcode code, const char* errorText) {
  // runTransfer zeroes the buffer beforehand, so an empty first byte means libcurl left no detail
  // and the general text for the code is used.
  std::string text = errorText[0] ? errorText : curl().strerror(code);
  if (code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CACERT_BADFILE || code == CURLE_SSL_ISSUER_ERROR)
    return "server certificate refused: " + text;
  if (code == CURLE_SSL_CONNECT_ERROR) return "secure connection failed: " + text;
  return text;
}

}  // namespace

void initTransfers() {
  static std::once_flag once;
  // Threads arriving during the first call wait here until it is done, so none sees a half-bound
  // table.
  std::call_once(once, [] {
    curl().open();
    if (curl().error.empty()) curl().globalInit(CURL_GLOBAL_DEFAULT);
  });
}

TransferResult runTransfer(const TransferRequest& request) {
  initTransfers();
  TransferResult result;
  const CurlLibrary& api = engine::curl();
  if (!api.error.empty()) {
    result.error = api.error;
    return result;
  }
  CURL* curl = api.easyInit();
  if (!curl) {
    result.error = "cannot start a transfer";
    return result;
  }
  char errorText[CURL_ERROR_SIZE] = {};
  Sink sink{&result.body, request.maxBodyBytes ? request.maxBodyBytes : static_cast<size_t>(-1)};
  curl_slist* headers = nullptr;
  for (const std::string& line : request.headers) headers = api.slistAppend(headers, line.c_str());

  api.setopt(curl, CURLOPT_URL, request.url.c_str());
  api.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  api.setopt(curl, CURLOPT_MAXREDIRS, 5L);
  // Keeps libcurl from using signals for its time-outs, which does not work with several threads.
  api.setopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  api.setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!request.caFile.empty()) api.setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
  api.setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout));
  // Under 1 byte per second for readTimeout seconds ends the transfer. This measures a stall, not
  // the total time: a slow download that keeps moving may take far longer.
  api.setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  api.setopt(curl, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.readTimeout));
  api.setopt(curl, CURLOPT_ERRORBUFFER, errorText);
  api.setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
  api.setopt(curl, CURLOPT_WRITEDATA, &sink);
  if (headers) api.setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (request.post) {
    api.setopt(curl, CURLOPT_POST, 1L);
    // The explicit size lets the body contain zero bytes. libcurl does not copy the data, so
    // request.body must stay unchanged until perform returns.
    api.setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    // An empty vector may have a null data(), and a null here would make libcurl ask a read
    // callback for the body.
    api.setopt(curl, CURLOPT_POSTFIELDS, request.body.empty() ? "" : request.body.data());
  }

  CURLcode code = api.perform(curl);
  api.getinfo(curl, CURLINFO_RESPONSE_CODE, &result.code);
  // A transfer error takes precedence over the status. A complete 404 answer lands in the second
  // branch: it counts as failed, but its code and body are kept.
  if (code != CURLE_OK) {
    result.error = sink.overflow ? "answer too large" : transferError(code, errorText);
  } else if (result.code < 200 || result.code > 299) {
    result.error = "HTTP status " + std::to_string(result.code);
  } else {
    result.succeed = true;
  }
  // Freed only now because the handle refers to the list during the transfer; a null list is
  // accepted.
  api.slistFreeAll(headers);
  api.cleanup(curl);
  return result;
}

}  // namespace engine
