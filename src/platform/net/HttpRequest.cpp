/*
 * Suspends an awaiting routine through WaitUntil, with done_ as the condition.
 */
#include "platform/net/HttpRequest.h"

namespace od {

void HttpRequest::Awaiter::await_suspend(Routine::Handle h) {
  WaitUntil wait{[r = request] { return r->done_; }};
  wait.await_suspend(h);
}

}  // namespace od
