// PNG decoding: every colour type, depth and interlacing gives the RGBA8 pixels the
// colours stand for (palettes and grey expanded, a transparent colour made alpha, 16-bit
// channels cut to their high byte); the header's size is read without decoding; bad and
// oversized files are refused. Test images are written here with libpng itself.
#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <string>
#include <vector>

#include "engine/platform/image_codec.h"

namespace engine {
namespace {

// The fields are filled by position in decodeCases(), so their order matters. `rows` must hold
// `height` rows of equal length, since encode() gets the row length by dividing its size by the
// height.
struct PngSpec {
  int width;
  int height;
  int colourType;
  int bitDepth;
  bool interlaced;
  std::vector<uint8_t> rows;  // packed rows as the file stores them, top first
  std::vector<png_color> palette;
  // May be shorter than the palette; entries past its end are opaque.
  std::vector<uint8_t> paletteAlpha;  // tRNS of a palette image
  bool keyColour;                     // tRNS of a grey or RGB image: `key`
  png_color_16 key;
};

// The write callback of libpng. It may be called many times for one file, so it appends to the
// vector that encode() registered as the io pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Kept apart from encode() because libpng reports an error by jumping back to the setjmp here. No
// object with a destructor lives in this function, so the jump skips none; the vectors belong to
// encode(), which carries on normally after a false.
bool writeRows(png_structp png, png_infop info, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_write_info(png, info);
  // Takes whole rows for an interlaced image too: libpng makes the passes itself.
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  return true;
}

// Turns a spec into the bytes of a PNG file, or into an empty vector when writing fails. The spec
// is a copy because libpng wants row pointers to non-const data.
std::vector<uint8_t> encode(PngSpec spec) {
  std::vector<uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, appendBytes, nullptr);
  png_set_IHDR(png, info, spec.width, spec.height, spec.bitDepth, spec.colourType,
               spec.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Palette and transparency follow png_set_IHDR, as libpng judges them by the colour type and bit
  // depth set there.
  if (!spec.palette.empty()) png_set_PLTE(png, info, spec.palette.data(), static_cast<int>(spec.palette.size()));
  if (!spec.paletteAlpha.empty()) {
    png_set_tRNS(png, info, spec.paletteAlpha.data(), static_cast<int>(spec.paletteAlpha.size()), nullptr);
  }
  if (spec.keyColour) png_set_tRNS(png, info, nullptr, 0, &spec.key);
  // Bytes per packed row: the 5 x 5 RGBA case has 100 / 5 = 20, and eight 1-bit pixels fit in 1.
  const size_t stride = spec.rows.size() / spec.height;
  std::vector<png_bytep> rows;
  // The pointers lead into spec.rows, which must not be resized until the rows are written.
  for (int y = 0; y < spec.height; ++y) rows.push_back(spec.rows.data() + y * stride);
  bool ok = writeRows(png, info, rows.data());
  png_destroy_write_struct(&png, &info);
  return ok ? out : std::vector<uint8_t>();
}

// `rgba` is the expected result: four bytes a pixel, top row first.
struct DecodeCase {
  const char* name;
  PngSpec spec;
  std::vector<uint8_t> rgba;
};

// An RGB image uses the first three values as its transparent colour, a grey one only the last.
png_color_16 keyOf(uint16_t red, uint16_t green, uint16_t blue, uint16_t grey) {
  png_color_16 key{};
  key.red = red;
  key.green = green;
  key.blue = blue;
  key.gray = grey;
  return key;
}

std::vector<DecodeCase> decodeCases() {
  // The third pixel is blue with alpha 0, so a decoder that drops or premultiplies the colour of
  // transparent pixels fails.
  const std::vector<uint8_t> rgba2x2 = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 40};
  std::vector<uint8_t> interlacedRows, interlacedRgba;
  // Twenty-five different pixels, from (0, 255, 0, 100) to (240, 231, 72, 124), so a pixel that an
  // interlace pass puts in the wrong place shows.
  for (int i = 0; i < 5 * 5; ++i) {
    const uint8_t p[4] = {uint8_t(i * 10), uint8_t(255 - i), uint8_t(i * 3), uint8_t(100 + i)};
    interlacedRows.insert(interlacedRows.end(), p, p + 4);
  }
  interlacedRgba = interlacedRows;
  // Packed samples start at the high bit: 0xA0 is 10100000, so white, black, white and five black,
  // and 0x1B is 00 01 10 11, the palette indexes 0 to 3. In the palette case the indexes 2, 0, 1
  // meet alphas {0, 128}, so entry 2 is opaque. The 16-bit case tells cutting from scaling: 0x00FF
  // must give 0 and 0xFF00 must give 255, where division by 257 with rounding would give 1 and
  // 254.
  return {
      {"rgba8", {2, 2, PNG_COLOR_TYPE_RGBA, 8, false, rgba2x2, {}, {}, false, {}}, rgba2x2},
      {"rgb8 opaque",
       {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 250, 251, 252}, {}, {}, false, {}},
       {1, 2, 3, 255, 250, 251, 252, 255}},
      {"rgb8 with a transparent colour",
       {2, 1, PNG_COLOR_TYPE_RGB, 8, false, {1, 2, 3, 9, 8, 7}, {}, {}, true, keyOf(9, 8, 7, 0)},
       {1, 2, 3, 255, 9, 8, 7, 0}},
      {"grey8", {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0, 200}, {}, {}, false, {}}, {0, 0, 0, 255, 200, 200, 200, 255}},
      {"grey1 scaled to full range",
       {8, 1, PNG_COLOR_TYPE_GRAY, 1, false, {0xA0}, {}, {}, false, {}},
       {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255,
        0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}},
      {"grey8 with a transparent level",
       {2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {50, 60}, {}, {}, true, keyOf(0, 0, 0, 60)},
       {50, 50, 50, 255, 60, 60, 60, 0}},
      {"grey and alpha",
       {2, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {7, 255, 90, 30}, {}, {}, false, {}},
       {7, 7, 7, 255, 90, 90, 90, 30}},
      {"palette with alpha per entry",
       {3, 1, PNG_COLOR_TYPE_PALETTE, 8, false, {2, 0, 1}, {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}}, {0, 128}, false, {}},
       {70, 80, 90, 255, 10, 20, 30, 0, 40, 50, 60, 128}},
      {"palette of two bits",
       {4, 1, PNG_COLOR_TYPE_PALETTE, 2, false, {0x1B}, {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}}, {}, false, {}},
       {1, 1, 1, 255, 2, 2, 2, 255, 3, 3, 3, 255, 4, 4, 4, 255}},
      {"rgba16 cut to the high byte",
       {1, 1, PNG_COLOR_TYPE_RGBA, 16, false, {0x12, 0x34, 0xAB, 0xCD, 0x00, 0xFF, 0xFF, 0x00}, {}, {}, false, {}},
       {0x12, 0xAB, 0x00, 0xFF}},
      {"interlaced rgba8", {5, 5, PNG_COLOR_TYPE_RGBA, 8, true, interlacedRows, {}, {}, false, {}}, interlacedRgba},
  };
}

TEST(PngDecode, EveryColourTypeGivesItsRgbaPixels) {
  for (const DecodeCase& c : decodeCases()) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> file = encode(c.spec);
    // An empty file means that libpng refused the spec, so the case is at fault and not the
    // decoder. The ASSERT ends the whole test, leaving later cases unrun.
    ASSERT_FALSE(file.empty());
    DecodedImage image;
    std::string error;
    ASSERT_TRUE(decodeImage(file.data(), file.size(), image, error)) << error;
    EXPECT_EQ(image.width, c.spec.width);
    EXPECT_EQ(image.height, c.spec.height);
    // Comparing whole vectors also checks the length, width x height x 4.
    EXPECT_EQ(image.rgba, c.rgba);
    int width = 0, height = 0;
    ASSERT_TRUE(readPngSize(file.data(), file.size(), width, height));
    EXPECT_EQ(width, c.spec.width);
    EXPECT_EQ(height, c.spec.height);
  }
}

std::vector<uint8_t> smallRgba() {
  return encode({2, 2, PNG_COLOR_TYPE_RGBA, 8, false, std::vector<uint8_t>(16, 7), {}, {}, false, {}});
}

// Bytes 16-23 hold the header's width and height.
void setHeaderSize(std::vector<uint8_t>& file, uint32_t width, uint32_t height) {
  // Big-endian, as PNG stores numbers: 100000 becomes 00 01 86 A0. The header's CRC is left as it
  // was, so it no longer matches the new size.
  for (int i = 0; i < 4; ++i) {
    file[16 + i] = uint8_t(width >> (24 - 8 * i));
    file[20 + i] = uint8_t(height >> (24 - 8 * i));
  }
}

TEST(PngDecode, BrokenFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = smallRgba();
  struct Broken {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  // The last 20 bytes are the 12 of the end chunk, the 4 of the image data's CRC and 4 of the data
  // itself.
  std::vector<uint8_t> cutInData(good.begin(), good.begin() + static_cast<long>(good.size()) - 20);
  // Signature (8), chunk length and type (8) and the width (4) remain; the height is gone.
  std::vector<uint8_t> cutInHeader(good.begin(), good.begin() + 20);
  std::vector<uint8_t> badCrc = good;
  // Flipping bits changes the byte for certain, while the chunk keeps its old CRC.
  badCrc[good.size() - 25] ^= 0x55;  // inside the image data
  std::vector<uint8_t> huge = good;
  // As RGBA8 this would take 40 GB, so it has to be refused before the pixels are allocated.
  setHeaderSize(huge, 100000, 100000);
  for (const Broken& b : std::vector<Broken>{{"cut in the data", cutInData},
                                             {"cut in the header", cutInHeader},
                                             {"damaged data", badCrc},
                                             {"larger than allowed", huge},
                                             {"signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}}}) {
    SCOPED_TRACE(b.name);
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(decodeImage(b.bytes.data(), b.bytes.size(), image, error));
    EXPECT_FALSE(error.empty());
    // A failed decode must leave no half-filled pixels for the caller to use.
    EXPECT_TRUE(image.rgba.empty());
  }
}

// Found by fuzzing: SDL_image's other readers took any bytes (a GIMP header asked for
// terabytes); only PNG and JPEG are read.
TEST(PngDecode, FormatsOtherThanPngAndJpegAreRefused) {
  static const char gif[] = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
  static const char bmp[] = "BM\x1e\x00\x00\x00";
  static const char gimp[] = "gimp xcf \0\0\0\r\0\0\x08\x13";
  static const char svg[] = "<svg></svg>";
  // The length is passed because the samples hold zero bytes: from the pointer alone the GIF would
  // end after 7 bytes. The 1 taken off is the literal's own terminator.
  for (const std::string& bytes : {std::string(gif, sizeof gif - 1), std::string(bmp, sizeof bmp - 1),
                                   std::string(gimp, sizeof gimp - 1), std::string(svg, sizeof svg - 1)}) {
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error)) << bytes;
    // The exact text shows that the format was refused, not that a PNG or JPEG reader failed on
    // the data.
    EXPECT_EQ(error, "not a PNG or JPEG image");
  }
}

TEST(PngDecode, TheHeaderSizeIsReadOnlyFromAWellFormedHeader) {
  std::vector<uint8_t> file = smallRgba();
  int width = 0, height = 0;
  // 8 bytes of signature, 8 of chunk length and type and 13 of header data make 29; the CRC after
  // them is not needed.
  EXPECT_TRUE(readPngSize(file.data(), 8 + 8 + 13, width, height));  // the header is enough
  EXPECT_FALSE(readPngSize(file.data(), 8 + 8 + 12, width, height));
  std::vector<uint8_t> notPng = file;
  notPng[1] = 'Q';
  EXPECT_FALSE(readPngSize(notPng.data(), notPng.size(), width, height));
  std::vector<uint8_t> otherChunk = file;
  // Byte 12 is the first letter of the chunk type, after the signature and the 4-byte length.
  otherChunk[12] = 'X';
  EXPECT_FALSE(readPngSize(otherChunk.data(), otherChunk.size(), width, height));
  // A zero on either side, a side one over 16384, two allowed sides whose product (268,435,456
  // pixels) is too large, and a width that would turn negative in a signed 32-bit int.
  for (auto size : {std::pair<uint32_t, uint32_t>{0, 5}, {5, 0}, {16385, 1}, {16384, 16384}, {0x80000000u, 1}}) {
    std::vector<uint8_t> sized = file;
    setHeaderSize(sized, size.first, size.second);
    EXPECT_FALSE(readPngSize(sized.data(), sized.size(), width, height)) << size.first << "x" << size.second;
  }
  std::vector<uint8_t> wide = file;
  // The largest side with 67,108,864 pixels in all is accepted. The stale CRC does not matter, so
  // the size reader must not start checking it.
  setHeaderSize(wide, 16384, 4096);
  EXPECT_TRUE(readPngSize(wide.data(), wide.size(), width, height));
  EXPECT_EQ(width, 16384);
  EXPECT_EQ(height, 4096);
  EXPECT_FALSE(readPngSize(nullptr, 100, width, height));
}

}  // namespace
}  // namespace engine
