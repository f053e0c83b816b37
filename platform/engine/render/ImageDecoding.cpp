// clang-format off: the JPEG header needs the C library's first.
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/Image.h"

namespace engine {

namespace {

using Bytes = std::span<const uint8_t>;

// What the decoders fill in: rows without padding, four bytes a pixel with alpha and three
// without, the very length that Image::initWithPixels demands.
struct Decoded {
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;

    // Takes 64-bit sides so that an unsigned 32-bit size from a file is judged by its true value
    // before it is narrowed to int. Empty pictures are refused here, although isSaneSize lets a
    // zero side through.
    bool allocate(int64_t w, int64_t h, bool alpha) {
        if (w == 0 || h == 0 || !Image::isSaneSize(w, h)) {
            return false;
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        hasAlpha = alpha;
        pixels.resize(stride() * height);
        return true;
    }
    size_t stride() const { return static_cast<size_t>(width) * (hasAlpha ? 4 : 3); }
};

bool decodePng(Bytes bytes, Decoded& out) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // The first call reads only the header, so the size is checked before memory is taken for the
    // pixels.
    bool decoded = png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()) &&
                   out.allocate(png.width, png.height, png.format & PNG_FORMAT_FLAG_ALPHA);
    if (decoded) {
        // Asks the library to convert palette, grey and 16-bit pictures to 8-bit RGB, with alpha
        // if the file has it.
        png.format = out.hasAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
        png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
        // A row stride of 0 means rows without padding, which matches stride().
        decoded = png_image_finish_read(&png, nullptr, out.pixels.data(), 0, nullptr);
    }
    // Needed on the failing paths too: when allocate refuses the size, the library still holds its
    // read state.
    png_image_free(&png);
    return decoded;
}

/// The JPEG library reports an error by a call that must not return.
struct JpegReader {
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    std::jmp_buf escape{};

    // The error manager must be in place before jpeg_create_decompress, which can already report
    // errors; that call clears the struct but keeps err and client_data.
    JpegReader() {
        jpeg.err = jpeg_std_error(&errors);
        jpeg.client_data = this;
        // The library's own handler would end the process. This one jumps back into read, so it
        // may only run while read is active.
        errors.error_exit = [](j_common_ptr common) {
            std::longjmp(static_cast<JpegReader*>(common->client_data)->escape, 1);
        };
        errors.emit_message = [](j_common_ptr common, int) {
            // The library treats a file that ends early as a mere warning and fills in the missing
            // part. Here it becomes an error, so cut-off pictures are refused; other warnings and
            // trace messages are dropped.
            if (common->err->msg_code == JWRN_JPEG_EOF) {
                common->err->error_exit(common);
            }
        };
    }
    // Runs after success and failure alike. The struct starts zeroed, so destroying it works even
    // if creation did not finish.
    ~JpegReader() { jpeg_destroy_decompress(&jpeg); }

    /// Holds nothing with a destructor, which the jump would skip.
    bool read(Bytes bytes, Decoded& out) {
        // setjmp returns 0 at first, and 1 when error_exit jumps back here.
        if (setjmp(escape)) {
            return false;
        }
        jpeg_create_decompress(&jpeg);
        jpeg_mem_src(&jpeg, bytes.data(), bytes.size());
        jpeg_read_header(&jpeg, TRUE);
        if (!out.allocate(jpeg.image_width, jpeg.image_height, false)) {
            return false;
        }
        // Must stand between reading the header, which sets a default, and starting the
        // decompression, which uses it.
        jpeg.out_color_space = JCS_RGB;
        jpeg_start_decompress(&jpeg);
        while (jpeg.output_scanline < jpeg.output_height) {
            // The library advances output_scanline as it delivers rows, so the target is worked
            // out anew for each.
            JSAMPROW row = &out.pixels[jpeg.output_scanline * out.stride()];
            jpeg_read_scanlines(&jpeg, &row, 1);
        }
        return true;
    }
};

/// Bytes in memory as the TIFF library's read-only file.
struct TiffFile {
    Bytes bytes;
    toff_t position = 0;

    static tmsize_t read(thandle_t handle, void* buffer, tmsize_t wanted) {
        auto& file = *static_cast<TiffFile*>(handle);
        // A seek may go past the end; clamping the start then leaves an empty rest, and the read
        // returns 0.
        const Bytes rest = file.bytes.subspan(std::min<toff_t>(file.position, file.bytes.size()));
        const size_t count = std::min(rest.size(), static_cast<size_t>(wanted));
        std::copy_n(rest.begin(), count, static_cast<uint8_t*>(buffer));
        file.position += count;
        return static_cast<tmsize_t>(count);
    }
    static toff_t seek(thandle_t handle, toff_t offset, int whence) {
        auto& file = *static_cast<TiffFile*>(handle);
        // The offset is unsigned, so a negative one arrives wrapped and the addition wraps it
        // back: -10 from the end of 100 bytes gives 90.
        return file.position = offset + (whence == SEEK_CUR ? file.position : whence == SEEK_END ? size(handle) : 0);
    }
    static toff_t size(thandle_t handle) { return static_cast<TiffFile*>(handle)->bytes.size(); }

    std::unique_ptr<TIFF, void (*)(TIFF*)> open() {
        // The handlers belong to the whole process, so a static sets them just once.
        [[maybe_unused]] static const bool silenced = (TIFFSetErrorHandler(nullptr), TIFFSetWarningHandler(nullptr));
        const auto write = [](thandle_t, void*, tmsize_t) -> tmsize_t { return 0; };
        const auto close = [](thandle_t) { return 0; };
        // The "m" in the mode turns memory mapping off, which is why no mapping functions are
        // given. The handle points to this object, which must outlive the returned TIFF;
        // decodeTiff declares them in that order.
        return {TIFFClientOpen("picture", "rm", this, read, write, seek, close, size, nullptr, nullptr), TIFFClose};
    }
};

bool decodeTiff(Bytes bytes, Decoded& out) {
    TiffFile file{bytes};
    const auto tiff = file.open();
    uint32_t width = 0;
    uint32_t height = 0;
    if (!tiff || !TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) ||
        !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) || !out.allocate(width, height, true)) {
        return false;
    }
    std::vector<uint32_t> raster(size_t{width} * height);
    // The top-left orientation gives the top row first, as Image stores it, and the final 1 stops
    // at the first read error.
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, raster.data(), ORIENTATION_TOPLEFT, 1)) {
        return false;
    }
    // The library premultiplies, which is undone here.
    auto next = out.pixels.begin();
    for (const uint32_t pixel : raster) {
        const uint32_t alpha = TIFFGetA(pixel);
        // Divides by alpha with rounding: 100 at alpha 128 becomes (25500 + 64) / 128 = 199. A
        // channel above its alpha would pass 255 and is capped, and alpha 0 is handled apart to
        // avoid dividing by zero.
        for (const uint32_t channel : {TIFFGetR(pixel), TIFFGetG(pixel), TIFFGetB(pixel)}) {
            *next++ = static_cast<uint8_t>(alpha == 0 ? 0 : std::min(255u, (channel * 255 + alpha / 2) / alpha));
        }
        *next++ = static_cast<uint8_t>(alpha);
    }
    return true;
}

// TIFF files open with their byte order, "II" or "MM". What matches neither test goes to the PNG
// decoder, so unknown or empty data fails there.
ImageFormat recognise(Bytes bytes) {
    const std::string_view head(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (head.starts_with("\xFF\xD8")) {
        return ImageFormat::Jpeg;
    }
    return head.starts_with("II") || head.starts_with("MM") ? ImageFormat::Tiff : ImageFormat::Png;
}

bool decode(Bytes bytes, ImageFormat format, Decoded& out) {
    switch (format == ImageFormat::Unknown ? recognise(bytes) : format) {
        case ImageFormat::Jpeg:
            return JpegReader().read(bytes, out);
        case ImageFormat::Tiff:
            return decodeTiff(bytes, out);
        default:
            return decodePng(bytes, out);
    }
}

}  // namespace

bool Image::initWithImageData(std::span<const uint8_t> bytes, ImageFormat format) {
    Decoded decoded;
    if (!decode(bytes, format, decoded)) {
        log("Image: %zu bytes are damaged or of another format", bytes.size());
        return fail();
    }
    return initWithPixels(std::move(decoded.pixels), decoded.width, decoded.height, decoded.hasAlpha, false);
}

}  // namespace engine
