#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace od {

// Downloads over HTTP and HTTPS for optional online features (the cross-promotion feed and its
// pictures). Transfers run on a worker thread; their results are handed back on the main
// thread by poll(), which the engine calls at the start of every frame, so a routine that
// awaits a request resumes in a frame like any other wait. Nothing here blocks the frame and
// every failure (bad address, network, time-out, HTTP status, size, undecodable picture) ends
// the request with an error text.
class HttpClient {
 public:
  struct Settings {
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    std::size_t maxTextBytes = std::size_t{1} << 20;     // a feed is a few kilobytes
    std::size_t maxPictureBytes = std::size_t{8} << 20;  // a promotional picture
    int maxRedirects = 3;
  };

  HttpClient();
  // Abandons what is still running and stops the worker.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a download. The request is never null; it finishes at a later poll() even when it
  // fails at once (a refused address, the network switched off).
  std::shared_ptr<HttpRequest> getText(std::string url);
  // A picture: the body is also decoded (PictureDecoder) before it is handed back.
  std::shared_ptr<HttpRequest> getPicture(std::string url);

  // Main thread: hands back finished requests and refreshes the progress of the others.
  void poll();
  // Requests started and not yet handed back.
  std::size_t pending() const;

  // Applies to requests started afterwards.
  const Settings& settings() const { return settings_; }
  void setSettings(const Settings& settings) { settings_ = settings; }
  // Off: every new request fails with "network disabled" without touching the network (tools,
  // fuzzing).
  void setNetworkEnabled(bool on) { networkEnabled_ = on; }
  bool networkEnabled() const { return networkEnabled_; }

  // Only http:// and https:// addresses with a host and without spaces or control characters.
  // False with `why` set otherwise.
  static bool isFetchableUrl(std::string_view url, std::string& why);

 private:
  struct Job;
  struct Worker;

  std::shared_ptr<HttpRequest> start(std::string url, HttpRequest::Kind kind);

  Settings settings_;
  bool networkEnabled_ = true;
  std::vector<std::shared_ptr<Job>> jobs_;  // not yet handed back, in start order
  std::unique_ptr<Worker> worker_;          // started with the first real transfer
};

}  // namespace od
