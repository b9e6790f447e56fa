#include "engine/net/http_client.h"

#include "engine/core/director.h"
#include "engine/core/scheduler.h"
#include "engine/net/curl_transfer.h"

namespace engine {

struct HttpClient::Job {
  HttpRequest* request;  // retained by send(); touched on the main thread only
  TransferRequest transfer;
  unsigned generation;   // the client instance that sent it
};

namespace {
HttpClient*& instanceSlot() {
  static HttpClient* instance = nullptr;
  return instance;
}
// Number of the live instance (0: none). A new instance may get the address of a
// destroyed one, so answers are matched by number, not by address.
unsigned& liveGeneration() {
  static unsigned generation = 0;
  return generation;
}
// Starts at 1, which leaves 0 for "no client". The counter is not reset on destruction: the second
// client gets 2, so late answers for client 1 cannot match it.
unsigned nextGeneration() {
  static unsigned counter = 0;
  return ++counter;
}
}  // namespace

HttpClient* HttpClient::getInstance() {
  if (!instanceSlot()) instanceSlot() = new HttpClient();
  return instanceSlot();
}

void HttpClient::destroyInstance() {
  delete instanceSlot();
  instanceSlot() = nullptr;
  liveGeneration() = 0;
}

HttpClient::HttpClient() : generation_(nextGeneration()) { liveGeneration() = generation_; }

// stopping_ is set under the mutex so that no worker can test it, miss the wake-up and sleep on.
// Jobs still queued are taken out first and released without a callback; join() waits for
// transfers already running.
HttpClient::~HttpClient() {
  std::deque<Job*> left;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    left.swap(jobs_);
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
  for (Job* job : left) {
    job->request->release();
    delete job;
  }
}

void HttpClient::startWorkers() {
  initTransfers();
  while (static_cast<int>(workers_.size()) < kWorkers) workers_.emplace_back([this] { workerLoop(); });
}

void HttpClient::send(HttpRequest* request) {
  if (!request) return;
  request->retain();
  ++underWay_;
  auto* job = new Job{request, {}, generation_};
  job->transfer.url = request->getUrl();
  job->transfer.post = request->getRequestType() == HttpRequest::Type::POST;
  job->transfer.body = request->getRequestData();
  job->transfer.headers = request->getHeaders();
  job->transfer.connectTimeout = connectTimeout_;
  job->transfer.readTimeout = readTimeout_;
  job->transfer.caFile = caFile_;
  job->transfer.maxBodyBytes = kMaxBodyBytes;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    startWorkers();
    jobs_.push_back(job);
  }
  wake_.notify_one();
}

void HttpClient::workerLoop() {
  for (;;) {
    Job* job = nullptr;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = jobs_.front();
      jobs_.pop_front();
    }
    auto result = std::make_shared<TransferResult>(runTransfer(job->transfer));
    const unsigned generation = job->generation;
    // The job goes with the main-thread work: released when that work has run, or when
    // it is dropped unrun (the main-thread queue cleared), which leaked it before.
    std::shared_ptr<Job> owned(job, [](Job* done) {
      done->request->release();
      delete done;
    });
    Director::getInstance()->getScheduler()->performFunctionInMainThread([this, owned = std::move(owned), result, generation] {
      Job* job = owned.get();
      if (liveGeneration() != generation) return;  // the client was destroyed: drop the answer
      auto* response = new HttpResponse(job->request);
      response->setSucceed(result->succeed);
      response->setResponseCode(result->code);
      response->setErrorBuffer(result->error);
      response->setResponseData(std::move(result->body));
      HttpRequest::Callback callback = job->request->getResponseCallback();
      --underWay_;
      if (callback) callback(this, response);
      response->release();
    });
  }
}

}  // namespace engine
