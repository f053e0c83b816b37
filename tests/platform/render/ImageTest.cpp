/*
 * Encodes tiny PNG, TIFF and JPEG files on the spot and checks how Image decodes them, refuses cut
 * ones, and fills and copies rectangles. The PNG and the TIFF hold the same two pixels, so one
 * expectation serves both decoders. The JPEG stands for files without alpha.
 */
#include "platform/engine/render/Image.h"

// clang-format off: the JPEG header needs the C library's first.
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <tiffio.h>

#include "tests/platform/render/RenderTest.h"

namespace {

using namespace engine;
using testing::ElementsAre;

// The span only views the text, which must live until the call that reads it returns; a temporary
// lasts to the end of the full expression.
std::span<const uint8_t> bytesOf(std::string_view file) {
    return {reinterpret_cast<const uint8_t*>(file.data()), file.size()};
}

std::string greyJpeg() {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    // jpeg_mem_dest would move to a buffer of its own if this one were too small; a 2 x 2 picture
    // fits, so the result stays in file.
    std::string file(4096, '\0');
    auto* buffer = reinterpret_cast<unsigned char*>(file.data());
    unsigned long size = file.size();
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = jpeg.image_height = 2;
    jpeg.input_components = 1;
    jpeg.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on the input colour space, which must be set before.
    jpeg_set_defaults(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    JSAMPLE row[] = {128, 128};
    JSAMPROW rows[] = {row, row};
    jpeg_write_scanlines(&jpeg, rows, 2);
    // Finishing flushes the last bytes and updates size, so the text is trimmed after it.
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return file.substr(0, size);
}

/// One column: half-transparent red over opaque blue.
std::string columnTiff() {
    const rig::TempFolder folder;
    TIFF* tiff = TIFFOpen(folder.path("a.tif").c_str(), "w");
    const uint16_t alpha = EXTRASAMPLE_UNASSALPHA;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 1);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &alpha);
    uint8_t pixels[] = {255, 0, 0, 128, 0, 0, 255, 255};
    TIFFWriteScanline(tiff, pixels, 0);
    TIFFWriteScanline(tiff, pixels + 4, 1);
    // Closing writes the directory of the file, without which it could not be read back.
    TIFFClose(tiff);
    return folder.read("a.tif");
}

std::string columnPng() {
    return rig::RenderTest::png(1, 2, [](int, int y) { return y == 0 ? 0xFF000080 : 0x0000FFFF; });
}

TEST(ImageTest, DecodesTopRowFirstWithStraightAlpha) {
    Image image;
    for (const std::string& file : {columnPng(), columnTiff()}) {
        ASSERT_TRUE(image.initWithImageData(bytesOf(file)));
        EXPECT_THAT(image.getData(), ElementsAre(255, 0, 0, 128, 0, 0, 255, 255));
        // getPixel gives the alpha of a pixel: 128 for the half-transparent one, 0 for x = 1,
        // which lies outside the single column, and 255 below, where the JPEG has no alpha.
        EXPECT_EQ(image.getPixel(0, 0), 128);
        EXPECT_EQ(image.getPixel(1, 0), 0);
    }
    ASSERT_TRUE(image.initWithImageData(bytesOf(greyJpeg())));
    EXPECT_THAT(image.getData(), testing::AllOf(testing::SizeIs(12), testing::Each(128)));
    EXPECT_EQ(image.getPixel(1, 1), 255);
    // Naming a format that the bytes do not have is a failure.
    EXPECT_FALSE(image.initWithImageData(bytesOf(greyJpeg()), ImageFormat::Png));
}

TEST(ImageTest, AFileThatIsCutShortFailsAndLeavesTheImageEmpty) {
    for (const std::string& file : {columnPng(), columnTiff(), greyJpeg()}) {
        for (const size_t length : {size_t{0}, size_t{3}, size_t{20}, file.size() / 2}) {
            Image image;
            // The image starts with a size, so a width of 0 shows that the failed decoding emptied
            // it.
            image.initWithSize(2, 2);
            EXPECT_FALSE(image.initWithImageData(bytesOf(file).first(length))) << length;
            EXPECT_EQ(image.getWidth(), 0);
        }
    }
}

TEST(ImageTest, FillsAndCopiesOnlyRectanglesThatAreWhollyInside) {
    Image rgb;
    rgb.initWithPixels({1, 2, 3}, 1, 1, false, false);
    Image image;
    image.initWithSize(3, 1);
    image.setPixels(0xFF800040, 0, 0, 1, 1);
    image.copyPixels(rgb, 0, 0, 1, 1, 1, 0);
    // The last three calls reach past the right edge, past the left edge, and past the 1 x 1
    // source. They are dropped whole, not clipped, so the third pixel stays 0.
    image.setPixels(0xFFFFFFFF, 2, 0, 2, 1);
    image.setPixels(0xFFFFFFFF, -1, 0, 2, 1);
    image.copyPixels(rgb, 0, 0, 2, 1, 1, 0);
    EXPECT_THAT(image.getData(), ElementsAre(255, 128, 0, 64, 1, 2, 3, 255, 0, 0, 0, 0));
    // Red 255 and green 128 give 31 << 11 | 32 << 5 = 0xFC00, low byte first. (1, 2, 3) is too
    // dark for 565, and the fourth pixel is padding.
    EXPECT_THAT(image.toTexturePixels(PixelFormat::RGB565, 4, 1), ElementsAre(0x00, 0xFC, 0, 0, 0, 0, 0, 0));
}

}  // namespace
