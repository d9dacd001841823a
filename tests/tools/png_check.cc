// od_png_check FILE [X Y R G B]...: exits 0 when FILE is a PNG that is not one uniform colour
// and, for each X Y R G B given, the pixel X, Y (from the top-left) is that colour within a
// tolerance, so a window test can tell a drawn frame from a blank one and find a control where
// it belongs. Kept apart from od_tests (which globs *.cpp): CTest runs it on a picture the game
// has just written.
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
constexpr int kTolerance = 40;  // per channel: gradients and the rasteriser's rounding
}

int main(int argc, char** argv) {
  if (argc < 2 || (argc - 2) % 5 != 0) {
    std::fprintf(stderr, "usage: od_png_check FILE.png [X Y R G B]...\n");
    return 2;
  }
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 4);
  if (!px) {
    std::fprintf(stderr, "od_png_check: %s: %s\n", argv[1], stbi_failure_reason());
    return 1;
  }
  int rc = 0;
  // Pixels clearly unlike the first one; a real frame has plenty, a blank one none.
  long differing = 0;
  const long total = static_cast<long>(w) * h;
  for (long i = 0; i < total; ++i)
    for (int c = 0; c < 3; ++c)
      if (std::abs(px[i * 4 + c] - px[c]) > 8) {
        ++differing;
        break;
      }
  std::printf("%s: %dx%d, %ld of %ld pixels differ from the corner\n", argv[1], w, h, differing,
              total);
  if (differing * 100 < total) {
    std::fprintf(stderr, "od_png_check: %s is (nearly) one uniform colour\n", argv[1]);
    rc = 1;
  }
  for (int a = 2; a + 4 < argc; a += 5) {
    int v[5];
    for (int k = 0; k < 5; ++k) v[k] = std::atoi(argv[a + k]);
    if (v[0] < 0 || v[0] >= w || v[1] < 0 || v[1] >= h) {
      std::fprintf(stderr, "od_png_check: %d, %d is outside the picture\n", v[0], v[1]);
      rc = 1;
      continue;
    }
    const unsigned char* p = px + (static_cast<long>(v[1]) * w + v[0]) * 4;
    bool same = true;
    for (int c = 0; c < 3; ++c) same = same && std::abs(p[c] - v[2 + c]) <= kTolerance;
    std::printf("pixel %d, %d is %d %d %d (expected %d %d %d)\n", v[0], v[1], p[0], p[1], p[2],
                v[2], v[3], v[4]);
    if (!same) rc = 1;
  }
  stbi_image_free(px);
  return rc;
}
