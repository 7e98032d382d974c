/*
 * Reads a cover file into a cairo image and, where it can, keeps the file's own JPEG bytes beside
 * the pixels. CoverPicture::read rejects a file on its header before decoding it, turns the
 * decoded pixels upright, copies them into a surface and only then tries to attach the JPEG.
 * Failures up to the copy come back as one line of text; a JPEG that cannot be attached is no
 * failure, since the decoded pixels still serve. The surface owns the attached bytes, and copies
 * of a CoverPicture share that surface.
 */
#include "card/cover_picture.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <string_view>

#include "card/geometry/card_geometry.h"

namespace card {

namespace {

// The loaders a cover may come through, by gdk-pixbuf's names for them.
constexpr std::array<std::string_view, 3> kCoverFormats = {"png", "jpeg", "webp"};

template <typename T>
struct GObjectRelease {
    // unique_ptr calls its deleter only for a pointer that is not null, so no check is needed.
    void operator()(T* object) const { g_object_unref(object); }
};
using PixbufHolder = std::unique_ptr<GdkPixbuf, GObjectRelease<GdkPixbuf>>;

std::string cannotRead(const std::string& file, const std::string& why) {
    return "cannot read the cover " + file + ": " + why;
}

// Copies pixbuf's pixels into a cairo image: cairo keeps native-endian
// ARGB words with the colour premultiplied by alpha.
cairo_surface_t* imageOf(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int sourceStride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* source = gdk_pixbuf_read_pixels(pixbuf);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // A failed surface has no pixels to write to; it is handed back as it is, and read turns its
    // status into the message.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    // Cairo requires a flush before its pixels are touched directly and a mark_dirty afterwards.
    cairo_surface_flush(surface);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int targetStride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        // Rows are found by stride, as either image may pad them; the wider type keeps the offset
        // of a late row from overflowing int.
        const guchar* from = source + static_cast<std::ptrdiff_t>(row) * sourceStride;
        auto* to = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(row) * targetStride);
        for (int column = 0; column < width; ++column, from += channels) {
            const std::uint32_t a = alpha ? from[3] : 255;
            // Adding 127 rounds to the nearest value: 101 at alpha 128 gives 13055 / 255 = 51. At
            // alpha 255 the colour is unchanged.
            const auto premultiplied = [a](guchar c) { return (static_cast<std::uint32_t>(c) * a + 127) / 255; };
            to[column] = a << 24 | premultiplied(from[0]) << 16 | premultiplied(from[1]) << 8 | premultiplied(from[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// Attaches file's bytes to surface as its JPEG, named by the file so that
// every card showing it shares one image in a PDF.
bool attachJpeg(cairo_surface_t* surface, const std::string& file) {
    std::FILE* opened = std::fopen(file.c_str(), "rb");
    if (opened == nullptr) return false;
    // On the heap because cairo keeps the pointer rather than a copy; the callback given with it
    // deletes the string when the surface lets go of it.
    auto* bytes = new std::string;
    char buffer[1 << 16];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, opened)) > 0;) bytes->append(buffer, got);
    const bool read = std::ferror(opened) == 0;
    std::fclose(opened);
    // Grey and CMYK files, with 1 and 4 components, stop here too and are shown from their decoded
    // pixels.
    if (!read || jpegComponents(*bytes) != 3) {
        delete bytes;
        return false;
    }
    auto* id = new std::string("cassfold-cover:" + file);
    cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_UNIQUE_ID, reinterpret_cast<const unsigned char*>(id->data()),
                                id->size(), [](void* held) { delete static_cast<std::string*>(held); }, id);
    const cairo_status_t status = cairo_surface_set_mime_data(
        surface, CAIRO_MIME_TYPE_JPEG, reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size(),
        [](void* held) { delete static_cast<std::string*>(held); }, bytes);
    return status == CAIRO_STATUS_SUCCESS;
}

}  // namespace

// Walks the segments from the start-of-image marker, FF D8, to the first frame header, without
// decoding anything.
int jpegComponents(std::string_view jpeg) {
    if (jpeg.size() < 2 || static_cast<unsigned char>(jpeg[0]) != 0xFF || static_cast<unsigned char>(jpeg[1]) != 0xD8) {
        return 0;
    }
    const auto byte = [&jpeg](std::size_t at) { return static_cast<unsigned char>(jpeg[at]); };
    std::size_t at = 2;
    // Four bytes must be left: two of marker and two of length.
    while (at + 4 <= jpeg.size()) {
        if (byte(at) != 0xFF) return 0;
        const unsigned char marker = byte(at + 1);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(byte(at + 2)) << 8 | byte(at + 3);
        // Start-of-frame markers are C0 to CF but for C4 (tables), C8 (reserved) and CC (arithmetic tables).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // After the marker and length come one byte of precision and two each of height and width,
        // which puts the component count at offset 9. A length of 8 is the least that includes it.
        if (frame) return at + 9 < jpeg.size() && length >= 8 ? byte(at + 9) : 0;
        // Past the end of image or the start of scan there is no frame header to expect, and a
        // length counts its own two bytes, so less than 2 is malformed.
        if (marker == 0xD9 || marker == 0xDA || length < 2) return 0;
        // The length leaves out the marker: a segment at 2 with length 16 puts the next at 20.
        at += 2 + length;
    }
    return 0;
}

std::expected<CoverPicture, std::string> CoverPicture::read(const std::string& file) {
    // gdk-pixbuf says nothing of why a file cannot be opened; the system does.
    if (std::FILE* opened = std::fopen(file.c_str(), "rb"); opened != nullptr) {
        std::fclose(opened);
    } else {
        return std::unexpected(cannotRead(file, std::strerror(errno)));
    }
    int width = 0;
    int height = 0;
    // Learns the format and size without decoding the picture, so the checks below come before the
    // large allocation.
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(file.c_str(), &width, &height);
    if (format == nullptr) return std::unexpected(cannotRead(file, "it is not a PNG, JPEG or WebP picture"));
    gchar* name = gdk_pixbuf_format_get_name(format);
    const std::string formatName = name != nullptr ? name : "";
    g_free(name);
    const bool taken = std::ranges::find(kCoverFormats, std::string_view(formatName)) != kCoverFormats.end();
    if (!taken) return std::unexpected(cannotRead(file, "it is not a PNG, JPEG or WebP picture"));
    if (width <= 0 || height <= 0) return std::unexpected(cannotRead(file, "the picture has no size"));
    // Widened before multiplying, as 65535 x 65535 would overflow int.
    if (static_cast<long long>(width) * height > kMostCoverPixels) {
        return std::unexpected(cannotRead(file, std::to_string(width) + "x" + std::to_string(height) +
                                                    " pixels is more than a cover may have (" +
                                                    std::to_string(kMostCoverPixels / 1'000'000) + " million)"));
    }
    GError* error = nullptr;
    PixbufHolder decoded(gdk_pixbuf_new_from_file(file.c_str(), &error));
    if (!decoded) {
        const std::string why = error != nullptr ? error->message : "the picture cannot be decoded";
        g_clear_error(&error);
        return std::unexpected(cannotRead(file, why));
    }
    // A camera's picture is stored as the sensor lay; its EXIF tag says how to turn it.
    PixbufHolder upright(gdk_pixbuf_apply_embedded_orientation(decoded.get()));
    if (!upright) return std::unexpected(cannotRead(file, "the picture cannot be turned upright"));
    CoverPicture picture;
    picture.surface_.reset(imageOf(upright.get()), SurfaceRelease{});
    if (cairo_surface_status(picture.surface_.get()) != CAIRO_STATUS_SUCCESS) {
        return std::unexpected(cannotRead(file, cairo_status_to_string(cairo_surface_status(picture.surface_.get()))));
    }
    // Only a picture that needed no turning may keep its own bytes; a CMYK
    // JPEG never does, as PDF readers take Adobe's inverted CMYK for ink.
    const gchar* orientation = gdk_pixbuf_get_option(decoded.get(), "orientation");
    const bool asStored = orientation == nullptr || std::string_view(orientation) == "1";
    if (std::string_view(formatName) == "jpeg" && asStored) {
        picture.passesThrough_ = attachJpeg(picture.surface_.get(), file);
    }
    // Taken after turning, because a quarter turn swaps the two: 4000x3000 becomes 3000x4000.
    picture.width_ = gdk_pixbuf_get_width(upright.get());
    picture.height_ = gdk_pixbuf_get_height(upright.get());
    return picture;
}

double placedResolution(const CoverPicture& picture, double width, double height) {
    // The larger scale is the one that covers both sides: 1000x500 pixels over 200x200 points
    // gives 0.2 and 0.4, so 0.4 points per pixel, or 180 pixels per inch.
    const double scale = std::max(width / picture.width(), height / picture.height());  // points per pixel
    return document::kPointsPerInch / scale;
}

}  // namespace card
