/*
 * Sends requests to a small server on the same machine and checks that each one ends in text, a
 * picture or an error text. A request comes back at once as a shared object, a worker does the
 * transfer, and only a poll on the test's thread marks it done, so waiting means stepping frames
 * with a poll before each. Limits are changed by copying the settings, altering the copy and
 * setting it before the request is made.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "support/EngineFixture.h"
#include "support/LocalHttpServer.h"
#include "support/TestPictures.h"

namespace od::test {
namespace {

// Frames are stepped (the client polled at the start of each, as the engine does) until the
// condition holds; the wall clock only bounds how long the worker may take.
class HttpClientTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    ASSERT_TRUE(server.ok());
    HttpClient::Settings s;
    s.connectTimeoutMs = 2000;
    // Shorter than the 10 seconds runUntil waits by default, so a stuck transfer ends with its own
    // error before the test gives up on it.
    s.totalTimeoutMs = 5000;
    client.setSettings(s);
  }
  void step() {
    client.poll();
    engine->frame(kFrame);
  }
  bool runUntil(const std::function<bool()>& cond, double wallSeconds = 10.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    // The condition is looked at before the clock, so one that already holds costs no frame, and
    // one met by the last step still counts even if the deadline has passed.
    while (!cond()) {
      if (std::chrono::steady_clock::now() > end) return false;
      step();
      std::this_thread::yield();
    }
    return true;
  }
  std::shared_ptr<HttpRequest> finish(std::shared_ptr<HttpRequest> r) {
    // A fatal assertion is not possible in a function that returns a value. After a timeout the
    // request is therefore handed back unfinished, with the failure recorded.
    EXPECT_TRUE(runUntil([&] { return r->done(); })) << r->url();
    return r;
  }

  LocalHttpServer server;
  // Declared after the server and so destroyed before it; the server outlives any transfer still
  // running at the end of a test.
  HttpClient client;
};

class Awaiter final : public Component {
  OD_COMPONENT(Awaiter)
 public:
  std::shared_ptr<HttpRequest> request;
  std::weak_ptr<HttpRequest> held;
  std::vector<std::string> steps;
  Routine fetch() {
    steps.push_back("asked");
    // Only a weak hold is kept across the wait. If nothing else kept the request alive, lock would
    // give null after resuming and the step would read "got nothing".
    held = request;
    co_await *request;
    request = held.lock();
    steps.push_back("got " + (request ? request->text() : std::string("nothing")));
  }
};

TEST_F(HttpClientTest, TextArrivesAtTheStartOfALaterFrameAndResumesTheAwaitingRoutine) {
  server.serve("/feed.xml", "<games/>", "text/xml");
  auto* a = make("A")->addComponent<Awaiter>();
  a->request = client.getText(server.url("/feed.xml"));
  // The routine runs right up to its co_await within this call, so "asked" is already recorded
  // before any frame is stepped.
  a->startCoroutine(a->fetch());
  a->request.reset();  // the awaiting routine keeps its own hold on it
  ASSERT_FALSE(a->held.expired());
  EXPECT_FALSE(a->held.lock()->done());
  EXPECT_EQ(a->steps, std::vector<std::string>{"asked"});

  ASSERT_TRUE(runUntil([&] { return a->steps.size() == 2; }));
  EXPECT_EQ(a->steps[1], "got <games/>");
  ASSERT_NE(a->request, nullptr);
  EXPECT_TRUE(a->request->ok());
  EXPECT_EQ(a->request->progress(), 1.f);
  EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, FollowsUpToThreeRedirects) {
  server.serve("/end", "there");
  server.redirect("/r1", "/end");
  server.redirect("/r2", "/r1");
  server.redirect("/r3", "/r2");
  server.redirect("/r4", "/r3");
  // From /r3 the way leads over /r2 and /r1 to /end, which is three redirects; starting at /r4
  // adds a fourth and goes over the limit.
  auto three = finish(client.getText(server.url("/r3")));
  EXPECT_TRUE(three->ok()) << three->error();
  EXPECT_EQ(three->text(), "there");

  auto four = finish(client.getText(server.url("/r4")));
  EXPECT_FALSE(four->ok());
  EXPECT_NE(four->error().find("redirect"), std::string::npos) << four->error();
  // Progress reaches 1 only on success, so a finished request that failed can be told apart by it.
  EXPECT_LT(four->progress(), 1.f);
  EXPECT_TRUE(four->text().empty());
}

TEST_F(HttpClientTest, EveryFailureEndsWithAnErrorText) {
  HttpClient::Settings s = client.settings();
  // The limit is inclusive: 101 bytes are refused and exactly 100 pass.
  s.maxTextBytes = 100;
  client.setSettings(s);
  server.serve("/big", std::string(101, 'x'));
  server.serve("/exact", std::string(100, 'x'));
  server.redirect("/to-file", "file:///etc/passwd");
  std::string refused;
  {
    // Leaving this scope closes the port, while the address is kept in the string outside for the
    // refused connection below.
    SilentServer gone;  // a port nobody listens on once it is closed
    refused = gone.url("/x");
  }
  struct Case {
    std::string url;
    std::string error;  // fragment
  } cases[] = {
      {"", "no address given"},
      {"ftp://127.0.0.1/feed.xml", "only http and https"},
      {"file:///etc/passwd", "only http and https"},
      {"http://", "without a host"},
      {"http://127.0.0.1/a b", "spaces or control characters"},
      {server.url("/missing"), "HTTP error 404"},
      {server.url("/big"), "larger than 100 bytes"},
      {server.url("/to-file"), "rotocol"},  // curl: "Protocol "file" not supported or disabled"
      {refused, "connect"},
  };
  for (const Case& c : cases) {
    auto r = finish(client.getText(c.url));
    EXPECT_FALSE(r->ok()) << c.url;
    EXPECT_NE(r->error().find(c.error), std::string::npos) << c.url << " -> " << r->error();
  }
  EXPECT_TRUE(finish(client.getText(server.url("/exact")))->ok());

  client.setNetworkEnabled(false);
  auto off = finish(client.getText(server.url("/exact")));
  EXPECT_EQ(off->error(), "network disabled");
  // The single hit is the successful request above. With the network disabled the request ends
  // without reaching the server.
  EXPECT_EQ(server.hits("/exact"), 1);
}

TEST_F(HttpClientTest, ARequestFailingAtOnceIsStillHandedBackByAPoll) {
  auto r = client.getText("gopher://x");
  // The scheme is wrong from the start, yet the request is not done until a poll. Callers can thus
  // start waiting on any request in the same way, without a special case for one that fails
  // immediately.
  EXPECT_FALSE(r->done());
  client.poll();
  EXPECT_TRUE(r->done());
  EXPECT_FALSE(r->error().empty());
}

TEST_F(HttpClientTest, AServerThatNeverAnswersTimesOutWhileFramesGoOn) {
  SilentServer silent;
  ASSERT_TRUE(silent.ok());
  HttpClient::Settings s = client.settings();
  // Covers the whole transfer, as the server here never answers. It is set before getText so that
  // the request runs under it.
  s.totalTimeoutMs = 300;
  client.setSettings(s);
  auto r = client.getText(silent.url("/feed.xml"));
  auto start = Env::time().frameCount();
  ASSERT_TRUE(runUntil([&] { return r->done(); }));
  EXPECT_NE(r->error().find("Timeout"), std::string::npos) << r->error();
  // More than one frame must have passed during the wait, which shows that the transfer does not
  // block the loop.
  EXPECT_GT(Env::time().frameCount() - start, 1);
}

TEST_F(HttpClientTest, PicturesAreDecodedOrRefused) {
  server.serve("/ok.png", SolidPng(3, 2, 10, 20, 30), "image/png");
  // Served with a picture's content type, so the refusal has to come from the bytes themselves.
  server.serve("/text.png", "hello, not a picture", "image/png");
  // One pixel wider than the decoder accepts. It is a real picture, so it must fail with a
  // different error from the text above.
  server.serve("/wide.png", SolidPng(PictureDecoder::kMaxSide + 1, 1, 0, 0, 0), "image/png");

  auto ok = finish(client.getPicture(server.url("/ok.png")));
  ASSERT_TRUE(ok->ok()) << ok->error();
  ASSERT_NE(ok->picture(), nullptr);
  EXPECT_EQ(ok->picture()->width, 3);
  EXPECT_EQ(ok->picture()->height, 2);
  EXPECT_EQ(ok->progress(), 1.f);

  auto text = finish(client.getPicture(server.url("/text.png")));
  EXPECT_EQ(text->picture(), nullptr);
  EXPECT_NE(text->error().find("not an image"), std::string::npos) << text->error();
  EXPECT_LT(text->progress(), 1.f);

  auto wide = finish(client.getPicture(server.url("/wide.png")));
  EXPECT_EQ(wide->picture(), nullptr);
  EXPECT_NE(wide->error().find("refused"), std::string::npos) << wide->error();
}

TEST_F(HttpClientTest, DroppedRequestsAndAClientGoingAwayMidTransferAreHarmless) {
  server.serve("/slow", "late");
  server.hold("/slow");
  {
    HttpClient shortLived;
    auto r = shortLived.getText(server.url("/slow"));
    // Waits until the request has reached the server, so that the client is destroyed in the
    // middle of a transfer and not before it began.
    ASSERT_TRUE(runUntil([&] { return server.waiting(); }));
  }                                     // destroyed while the server still holds the answer
  client.getText(server.url("/slow"));  // nobody keeps the request
  server.release();
  // The dropped request still counts as pending until its answer has been polled, so the count
  // returns to 0 even with nobody left to receive the text.
  ASSERT_TRUE(runUntil([&] { return client.pending() == 0; }));
}

}  // namespace
}  // namespace od::test
