/*
 * Feeds byte strings held in memory to PictureDecoder::decode and checks its two outcomes: true
 * with a filled Picture, or false with an error text. Good files come from the picture helpers;
 * damaged ones are made from them by cutting, overwriting or inserting bytes at offsets found by
 * searching for a chunk name or marker. Errors are matched by a fragment, so a case shows which
 * check refused the file and not merely that it was refused.
 */
#include "platform/net/PictureDecoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/TestPictures.h"

namespace od::test {
namespace {

// The picture is 2 wide and 3 high so that row order shows: bottom-to-top rows put the file's
// top-left corner at pixel 2 * 2 = 4, byte 16, while byte 0 belongs to the bottom row and keeps
// the plain red of 200.
TEST(PictureDecoder, GivesRgbaRowsBottomToTop) {
  PictureDecoder::Picture p;
  std::string error;
  ASSERT_TRUE(PictureDecoder::decode(SolidPng(2, 3, 200, 100, 50, /*corner=*/7), p, error));
  EXPECT_EQ(p.width, 2);
  EXPECT_EQ(p.height, 3);
  // Must stop the test on failure, as the indexing below would read past a shorter buffer.
  ASSERT_EQ(p.rgba.size(), 2u * 3u * 4u);
  // The file's top-left pixel is the first of the last row.
  EXPECT_EQ(p.rgba[(2 * 2) * 4], 7);
  EXPECT_EQ(p.rgba[0], 200);
  EXPECT_EQ(p.rgba[1], 100);
  // No alpha was given to the helper, so the fourth byte has to come out opaque.
  EXPECT_EQ(p.rgba[3], 255);
}

TEST(PictureDecoder, ReadsJpegToo) {
  PictureDecoder::Picture p;
  std::string error;
  std::string jpeg = SolidPicture(PictureFormat::Jpeg, 16, 8, 40, 160, 220, 40);
  // Checked first so that the helper quietly writing another format could not let the JPEG test
  // pass.
  ASSERT_EQ(PictureDecoder::formatOf(jpeg), PictureDecoder::Format::Jpeg);
  ASSERT_TRUE(PictureDecoder::decode(jpeg, p, error)) << error;
  EXPECT_EQ(p.width, 16);
  EXPECT_EQ(p.height, 8);
  EXPECT_NEAR(p.rgba[1], 160, 8) << "lossy, but close";
  EXPECT_NEAR(p.rgba[2], 220, 8);
}

TEST(PictureDecoder, RefusesNonImagesAbsurdSizesAndEveryOtherFormat) {
  std::string png = SolidPng(4, 4, 1, 2, 3);
  // Each row is a whole input and a fragment of its error. The two cut rows stop at different
  // stages: 20 bytes end inside a PNG's 8-byte signature and 25-byte header chunk, while losing
  // the last 20 bytes leaves the header readable and fails only at the pixels. Rows with zero
  // bytes inside pass a length, since a plain literal would end at the first zero.
  struct Case {
    const char* name;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"empty", "", "not an image"},
      {"html", "<html>hello</html>", "not an image"},
      {"cut inside the header", png.substr(0, 20), "not an image"},
      {"cut in the pixels", png.substr(0, png.size() - 20), "could not be decoded"},
      {"too tall", SolidPng(1, PictureDecoder::kMaxSide + 1, 0, 0, 0), "refused"},
      // The 19 bytes that once crashed the game from the download thread.
      {"16-bit PNM header", std::string("P5\n4096 4096\n65535\n"), "neither PNG nor JPEG"},
      {"PNM", std::string("P6\n2 2\n255\n") + std::string(12, '\x7f'), "neither PNG nor JPEG"},
      {"BMP", SolidPicture(PictureFormat::Bmp, 2, 2, 9, 9, 9), "neither PNG nor JPEG"},
      {"TGA", SolidPicture(PictureFormat::Tga, 2, 2, 9, 9, 9), "neither PNG nor JPEG"},
      {"GIF", std::string("GIF89a\x02\x00\x02\x00\x80\x00\x00", 13), "neither PNG nor JPEG"},
      {"PSD", std::string("8BPS\x00\x01", 6) + std::string(20, '\0'), "neither PNG nor JPEG"},
      {"HDR", "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 2\n", "neither PNG nor JPEG"},
      {"JPEG signature, no picture", std::string("\xff\xd8\xff\xe0", 4), "could not be decoded"},
      {"too many bytes", std::string(PictureDecoder::kMaxBytes + 1, '\0'), "more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureDecoder::Picture p;
    std::string error;
    EXPECT_FALSE(PictureDecoder::decode(c.bytes, p, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // A refusal leaves no half-decoded pixels, which matters most for the file cut in its pixel
    // data.
    EXPECT_TRUE(p.rgba.empty());
  }
}

// The decoder trusts a PNG's chunk lengths: a few bytes must not make it allocate gigabytes.
TEST(PictureDecoder, RefusesPngsWhoseChunksClaimMoreThanTheFileHolds) {
  const std::string good = SolidPng(8, 8, 10, 20, 30);
  const std::size_t idat = good.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  std::string huge = good;
  // A PNG chunk's four-byte big-endian length stands just before its type, so idat - 4 is the
  // length field. The new value claims 2147483647 bytes in a file of an 8 by 8 picture.
  huge.replace(idat - 4, 4, "\x7f\xff\xff\xff");
  std::string empty = good;
  // A whole chunk of length 0 takes 12 bytes: length, type and four bytes in the checksum's place.
  // Put before the real length field, it becomes the first IDAT and leaves the true one intact
  // behind it.
  empty.insert(idat - 4, std::string("\0\0\0\0IDAT\0\0\0\0", 12));
  for (const std::string* bad : {&huge, &empty}) {
    PictureDecoder::Picture p;
    std::string error;
    EXPECT_FALSE(PictureDecoder::decode(*bad, p, error));
    EXPECT_NE(error.find(bad == &huge ? "a chunk longer than the file"
                                      : "an empty first image-data chunk"),
              std::string::npos)
        << error;
  }
}

// The decoder trusts a JPEG's tables: these are refused before it reads them.
TEST(PictureDecoder, RefusesJpegsWhoseTablesTheDecoderWouldOverrun) {
  const std::string good = SolidPicture(PictureFormat::Jpeg, 8, 8, 10, 20, 30);
  // The first Huffman segment starts with two marker bytes, two length bytes and one byte of class
  // and id, so its 16 code-length counts begin at dht + 5. In the scan header the first
  // component's table selector is likewise at sos + 6.
  const std::size_t dht = good.find("\xff\xc4");
  const std::size_t sos = good.find("\xff\xda");
  ASSERT_NE(dht, std::string::npos);
  ASSERT_NE(sos, std::string::npos);
  struct Case {
    const char* name;
    std::function<void(std::string&)> spoil;
    const char* error;
  } cases[] = {
      // 16 lengths of 255 codes each claim 4080 codes for a table of 256.
      {"table of 4080 codes",
       [&](std::string& j) {
         for (int i = 0; i < 16; ++i) j[dht + 5 + static_cast<std::size_t>(i)] = '\xff';
       },
       "bad Huffman"},
      {"more codes of one length than it has room for",
       [&](std::string& j) { j[dht + 5] = 3; },  // three 1-bit codes
       "bad Huffman code lengths"},
      {"scan with a table never defined",
       [&](std::string& j) { j[sos + 6] = 0x33; },  // the first component uses DC 3, AC 3
       "never defined"},
      {"scan before the frame",
       [&](std::string& j) {
         // A scan header for three components is 14 bytes: marker 2, length 2, count 1, three
         // pairs 6, and 3 closing bytes.
         std::string scan = j.substr(sos, 14);
         // Offset 2 is just behind the start-of-image marker, ahead of every other segment.
         j.insert(2, scan);
       },
       "scan before the frame header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case spoils a fresh copy, so the offsets found in the good file still fit and damage
    // does not add up.
    std::string bad = good;
    c.spoil(bad);
    PictureDecoder::Picture p;
    std::string error;
    EXPECT_FALSE(PictureDecoder::decode(bad, p, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  PictureDecoder::Picture p;
  std::string error;
  // The untouched file must decode, or the refusals above could be due to the picture itself and
  // not to the spoiled bytes.
  EXPECT_TRUE(PictureDecoder::decode(good, p, error)) << error;
}

}  // namespace
}  // namespace od::test
