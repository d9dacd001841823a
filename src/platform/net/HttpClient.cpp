/*
 * Runs HTTP downloads on one worker thread and hands their outcome to the main thread. start()
 * pairs the caller's request with a Job, keeps the Job in jobs_ and passes it to the Worker, whose
 * run() loop drives the transfer through curl callbacks and conclude(). The worker touches only
 * the Job, never the request; poll() copies the result across once it sees finished set. That flag
 * is the hand-over point: it is stored with release and loaded with acquire, so everything written
 * before it is visible afterwards.
 */
#include "platform/net/HttpClient.h"

#include "platform/core/Env.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/LogText.h"

namespace od {

// Shared by jobs_ and the worker. The weak request lets a caller drop its download without the
// worker noticing.
struct HttpClient::Job {
  std::weak_ptr<HttpRequest> request;  // main thread only
  std::string url;
  HttpRequest::Kind kind = HttpRequest::Kind::Text;
  Settings settings;
  // Relaxed access is enough while the transfer runs, since no other data depends on this value.
  std::atomic<float> progress{0.f};
  // The worker writes the results below, then sets `finished`; the main thread reads them
  // only after seeing it set.
  std::atomic<bool> finished{false};
  std::string body;
  std::string error;
  PictureDecoder::Picture picture;
  bool hasPicture = false;
  // Worker only, while the transfer runs.
  CURL* easy = nullptr;
  // curl keeps a pointer to this buffer, so it has to live as long as the handle.
  char errbuf[CURL_ERROR_SIZE] = {};
  std::size_t cap = 0;
  bool tooLarge = false;
};

// The transfers themselves: one thread driving a curl multi handle, so a slow server holds up
// nothing but its own request.
struct HttpClient::Worker {
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::vector<std::shared_ptr<Job>> incoming;  // guarded by mutex
  bool stop = false;                           // guarded by mutex
  std::thread thread;

  Worker() {
    // curl_global_init is process-wide, so it runs once however many workers are created.
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    // Without a multi handle no thread exists; start() and the destructor test multi for that
    // reason.
    if (multi) thread = std::thread([this] { run(); });
  }
  // The flag is set before the wake-up, so the loop sees it on its next pass and the join need not
  // sit out a full poll interval.
  ~Worker() {
    if (!multi) return;
    {
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    curl_multi_wakeup(multi);
    thread.join();
    curl_multi_cleanup(multi);
  }

  void add(std::shared_ptr<Job> job) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      incoming.push_back(std::move(job));
    }
    // A wake-up sent while the worker is not polling makes its next poll return at once, so a job
    // added just after the swap in run() does not wait there.
    curl_multi_wakeup(multi);
  }

  // Enforces the cap on the bytes really received. With a cap of 1048576 and 1040000 bytes held, a
  // chunk of 16384 would make 1056384 and is refused whole.
  static std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
    auto* job = static_cast<Job*>(user);
    const std::size_t len = size * count;
    if (job->body.size() + len > job->cap) {
      job->tooLarge = true;
      return 0;  // aborts the transfer
    }
    job->body.append(data, len);
    return len;
  }

  static int progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* job = static_cast<Job*>(user);
    // The total is 0 while the server has announced no length; progress then stays where it was.
    // 500 of 1000 bytes gives 0.5, and 1000 of 1000 gives 0.99.
    if (total > 0) {
      // 1 is kept for a finished, successful download.
      double p = static_cast<double>(now) / static_cast<double>(total);
      job->progress.store(static_cast<float>(std::clamp(p, 0.0, 0.99)), std::memory_order_relaxed);
    }
    return 0;
  }

  static std::string noProxyList() {
    // The loopback never goes through a proxy; keep whatever the user excluded as well.
    std::string list = "127.0.0.1,localhost,::1";
    const char* env = std::getenv("no_proxy");
    if (!env || !*env) env = std::getenv("NO_PROXY");
    if (env && *env) list += std::string(",") + env;
    return list;
  }

  // On failure the error is set and no handle is left behind, so the caller only has to mark the
  // job finished.
  bool begin(Job& job) {
    job.easy = curl_easy_init();
    if (!job.easy) {
      job.error = "could not start a download";
      return false;
    }
    const Settings& s = job.settings;
    job.cap = job.kind == HttpRequest::Kind::Picture ? s.maxPictureBytes : s.maxTextBytes;
    static const std::string noProxy = noProxyList();
    CURL* e = job.easy;
    curl_easy_setopt(e, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // A negative limit would mean unlimited redirects to curl, hence the floor of 0. The time-outs
    // below get a floor of 1 because curl reads 0 as its default or as no limit.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, s.maxRedirects)));
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, s.connectTimeoutMs));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, std::max(1L, s.totalTimeoutMs));
    // Keeps curl from using signals for time-outs, which is unsuitable in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "OnDuty/1.0");
    // Refuses early when the announced length is over the cap; write() covers bodies whose length
    // is not known beforehand.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.cap));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::write);
    // curl holds this plain pointer; the shared_ptr kept in run()'s active map keeps the job alive
    // until the handle is removed.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Worker::progress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, &job);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, job.errbuf);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &job);
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      curl_easy_cleanup(e);
      job.easy = nullptr;
      job.error = "could not start a download";
      return false;
    }
    return true;
  }

  // Turns the transfer's outcome into the request's result, on this thread (decoding too).
  static void conclude(Job& job, CURLcode result) {
    // Tested first because an abort from write() reaches here as a general write error, which
    // would hide the real reason.
    if (job.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
      job.error = "download refused: larger than " + std::to_string(job.cap) + " bytes";
    } else if (result != CURLE_OK) {
      job.error = curl_easy_strerror(result);
      if (job.errbuf[0]) job.error += std::string(": ") + job.errbuf;
      while (!job.error.empty() && (job.error.back() == '\n' || job.error.back() == ' '))
        job.error.pop_back();
    } else {
      long code = 0;
      curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &code);
      // A 404 is a completed transfer for curl, so the status is judged here. A 204 passes as text
      // with an empty body, but as a picture it fails in the decoder.
      if (code < 200 || code > 299) job.error = "HTTP error " + std::to_string(code);
    }
    if (job.error.empty() && job.kind == HttpRequest::Kind::Picture) {
      std::string why;
      if (PictureDecoder::decode(job.body, job.picture, why))
        job.hasPicture = true;
      else
        job.error = why;
    }
    if (job.error.empty())
      job.progress.store(1.f, std::memory_order_relaxed);
    else
      job.body.clear();
  }

  void run() {
    std::map<CURL*, std::shared_ptr<Job>> active;
    for (;;) {
      std::vector<std::shared_ptr<Job>> fresh;
      {
        std::lock_guard<std::mutex> lock(mutex);
        // Jobs still in incoming are left unstarted.
        if (stop) break;
        fresh.swap(incoming);
      }
      for (auto& job : fresh) {
        // Jobs that could not begin never enter active, so they are finished here.
        if (begin(*job))
          active.emplace(job->easy, job);
        else
          job->finished.store(true, std::memory_order_release);
      }
      int running = 0;
      curl_multi_perform(multi, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The message dies with the handle: copy what is needed first.
        CURL* easy = msg->easy_handle;
        CURLcode result = msg->data.result;
        auto it = active.find(easy);
        if (it == active.end()) continue;
        std::shared_ptr<Job> job = std::move(it->second);
        active.erase(it);
        // Needs the handle still open, since it asks it for the response code.
        conclude(*job, result);
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        job->easy = nullptr;
        // Must stay last: from here on the main thread may move the results out.
        job->finished.store(true, std::memory_order_release);
      }
      // Sleeps until a socket is ready, a wake-up arrives or a second has passed.
      curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Shutting down: whatever still runs is abandoned.
    for (auto& [easy, job] : active) {
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      job->easy = nullptr;
    }
  }
};

HttpClient::HttpClient() = default;
// Defined here, where Job and Worker are complete. worker_ is declared after jobs_, so it is
// destroyed first and its thread has ended before the list goes.
HttpClient::~HttpClient() = default;

HttpClient& Env::http() {
  // Code running with no engine (tools, some tests) still gets a working client.
  static HttpClient fallback;
  return slots().http ? *slots().http : fallback;
}

// Null brings back the fallback client.
void Env::setHttp(HttpClient* http) {
  slots().http = http;
}

bool HttpClient::isFetchableUrl(std::string_view url, std::string& why) {
  if (url.empty()) {
    why = "no address given";
    return false;
  }
  // Read as unsigned so that bytes from 0x80 up do not turn negative and count as control
  // characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) {
      why = "address with spaces or control characters refused: " + LogText::printable(url, 200);
      return false;
    }
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (!LogText::startsWithNoCase(url, scheme)) continue;
    std::string_view rest = url.substr(scheme.size());
    if (rest.empty() || rest.find_first_of("/?#") == 0) {
      why = "address without a host refused: " + LogText::printable(url, 200);
      return false;
    }
    return true;
  }
  why = "only http and https addresses are fetched: " + LogText::printable(url, 200);
  return false;
}

std::shared_ptr<HttpRequest> HttpClient::getText(std::string url) {
  return start(std::move(url), HttpRequest::Kind::Text);
}

std::shared_ptr<HttpRequest> HttpClient::getPicture(std::string url) {
  return start(std::move(url), HttpRequest::Kind::Picture);
}

std::shared_ptr<HttpRequest> HttpClient::start(std::string url, HttpRequest::Kind kind) {
  auto request = std::make_shared<HttpRequest>(url, kind);
  auto job = std::make_shared<Job>();
  job->request = request;
  job->url = std::move(url);
  job->kind = kind;
  job->settings = settings_;
  // Listed before any check, so refused requests also reach the caller through poll().
  jobs_.push_back(job);

  std::string why;
  if (!networkEnabled_) {
    job->error = "network disabled";
  } else if (isFetchableUrl(job->url, why)) {
    if (!worker_) worker_ = std::make_unique<Worker>();
    if (worker_->multi) {
      worker_->add(std::move(job));
      return request;
    }
    job->error = "network unavailable";
  } else {
    job->error = why;
  }
  // Failed before any transfer: handed back at the next poll like every other result.
  job->finished.store(true, std::memory_order_release);
  return request;
}

void HttpClient::poll() {
  std::vector<std::shared_ptr<Job>> still;
  still.reserve(jobs_.size());
  // Handing a result back can run nothing here (routines resume later in the frame), so the
  // list cannot change under this loop.
  for (auto& job : jobs_) {
    std::shared_ptr<HttpRequest> request = job->request.lock();
    if (!job->finished.load(std::memory_order_acquire)) {
      if (request) request->progress_ = job->progress.load(std::memory_order_relaxed);
      still.push_back(std::move(job));
      continue;
    }
    // An abandoned download still runs to its end and counts in pending() until then.
    if (!request) continue;  // nobody waits for it any more
    request->error_ = std::move(job->error);
    request->body_ = std::move(job->body);
    request->picture_ = std::move(job->picture);
    request->hasPicture_ = job->hasPicture;
    request->progress_ = job->progress.load(std::memory_order_relaxed);
    request->done_ = true;
  }
  jobs_.swap(still);
}

std::size_t HttpClient::pending() const {
  return jobs_.size();
}

}  // namespace od
