#pragma once
// What each libFuzzer target does with one input, shared with the regression test that replays
// the inputs kept in tests/fuzz-inputs/. Every run ends in a clean state (a result, or one
// message) or the process dies: a check that fails traps, so the fuzzer and the test both see
// it.
#include <filesystem>
#include <string_view>

namespace od {

class FuzzHarness {
 public:
  FuzzHarness();
  ~FuzzHarness();
  FuzzHarness(const FuzzHarness&) = delete;
  FuzzHarness& operator=(const FuzzHarness&) = delete;

  // A downloaded picture: decoded into a whole picture, or refused.
  void picture(std::string_view bytes);
  // A scene file: refused with one message, or loaded and run for three frames.
  void scene(std::string_view text);
  // The saved-progress file: whatever it holds, the store opens, a save goes through and the
  // next launch reads it back.
  void store(std::string_view text);
  // A scenario file: refused at load, or run to its end (at most 300 frames) on a small scene.
  void scenario(std::string_view text);
  // A cross-promotion feed, read by the icon and the interstitial with the network off.
  void feed(std::string_view text);

 private:
  std::filesystem::path dir_;  // this harness's own folder for the store's files
};

}  // namespace od
