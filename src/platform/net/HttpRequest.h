#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/net/PictureDecoder.h"

namespace od {

class HttpClient;

// One download started by HttpClient. Its state changes only on the main thread, when the
// engine polls the client at the start of a frame, so game code reads it without locks.
// A routine waits for it with `co_await *request`.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
 public:
  enum class Kind { Text, Picture };

  HttpRequest(std::string url, Kind kind) : url_(std::move(url)), kind_(kind) {}
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  const std::string& url() const { return url_; }
  Kind kind() const { return kind_; }

  bool done() const { return done_; }
  // Empty while running and on success; otherwise why the download failed.
  const std::string& error() const { return error_; }
  bool ok() const { return done_ && error_.empty(); }
  // 0..1; reaches 1 only when the download succeeded (and, for a picture, decoded).
  float progress() const { return progress_; }
  // The body as received (also for pictures). Empty until done.
  const std::string& text() const { return body_; }
  const std::string& bytes() const { return body_; }
  // The decoded picture of a successful picture download, else null.
  const PictureDecoder::Picture* picture() const { return hasPicture_ ? &picture_ : nullptr; }

  // `co_await *request` suspends the routine until the download has finished. The awaiter
  // holds the request, so it outlives a caller that drops its own pointer meanwhile.
  struct Awaiter {
    std::shared_ptr<HttpRequest> request;
    bool await_ready() const noexcept { return request->done_; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() { return Awaiter{shared_from_this()}; }

 private:
  friend class HttpClient;

  std::string url_;
  Kind kind_;
  bool done_ = false;
  std::string error_;
  float progress_ = 0.f;
  std::string body_;
  PictureDecoder::Picture picture_;
  bool hasPicture_ = false;
};

}  // namespace od
