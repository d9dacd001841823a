#include "platform/net/PictureDecoder.h"

#include <gtest/gtest.h>

#include "support/TestPictures.h"

namespace od::test {
namespace {

TEST(PictureDecoder, GivesRgbaRowsBottomToTop) {
  PictureDecoder::Picture p;
  std::string error;
  ASSERT_TRUE(PictureDecoder::decode(SolidPng(2, 3, 200, 100, 50, /*corner=*/7), p, error));
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(p.height, 3);
  ASSERT_EQ(p.rgba.size(), 2u * 3u * 4u);
  // The file's top-left pixel is the first of the last row.
  EXPECT_EQ(p.rgba[(2 * 2) * 4], 7);
  EXPECT_EQ(p.rgba[0], 200);
  EXPECT_EQ(p.rgba[1], 100);
  EXPECT_EQ(p.rgba[3], 255);
}

TEST(PictureDecoder, RefusesNonImagesAndAbsurdSizes) {
  std::string png = SolidPng(4, 4, 1, 2, 3);
  struct Case {
    std::string bytes;
    const char* error;
  } cases[] = {
      {"", "not an image"},
      {"<html>hello</html>", "not an image"},
      {png.substr(0, 20), "not an image"},  // cut inside the header
      {png.substr(0, png.size() - 20), "could not be decoded"},
      {SolidPng(1, PictureDecoder::kMaxSide + 1, 0, 0, 0), "refused"},
  };
  for (const Case& c : cases) {
    PictureDecoder::Picture p;
    std::string error;
    EXPECT_FALSE(PictureDecoder::decode(c.bytes, p, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_TRUE(p.rgba.empty());
  }
}

}  // namespace
}  // namespace od::test
