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
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_flush(surface);
    unsigned char* target = cairo_image_surface_get_data(surface);
    const int targetStride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        const guchar* from = source + static_cast<std::ptrdiff_t>(row) * sourceStride;
        auto* to = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(row) * targetStride);
        for (int column = 0; column < width; ++column, from += channels) {
            const std::uint32_t a = alpha ? from[3] : 255;
            const auto premultiplied = [a](guchar c) { return (static_cast<std::uint32_t>(c) * a + 127) / 255; };
            to[column] = a << 24 | premultiplied(from[0]) << 16 | premultiplied(from[1]) << 8 | premultiplied(from[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

}  // namespace

std::expected<CoverPicture, std::string> CoverPicture::read(const std::string& file) {
    // gdk-pixbuf says nothing of why a file cannot be opened; the system does.
    if (std::FILE* opened = std::fopen(file.c_str(), "rb"); opened != nullptr) {
        std::fclose(opened);
    } else {
        return std::unexpected(cannotRead(file, std::strerror(errno)));
    }
    int width = 0;
    int height = 0;
    GdkPixbufFormat* format = gdk_pixbuf_get_file_info(file.c_str(), &width, &height);
    if (format == nullptr) return std::unexpected(cannotRead(file, "it is not a PNG, JPEG or WebP picture"));
    gchar* name = gdk_pixbuf_format_get_name(format);
    const bool taken = std::ranges::find(kCoverFormats, std::string_view(name)) != kCoverFormats.end();
    g_free(name);
    if (!taken) return std::unexpected(cannotRead(file, "it is not a PNG, JPEG or WebP picture"));
    if (width <= 0 || height <= 0) return std::unexpected(cannotRead(file, "the picture has no size"));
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
    picture.width_ = gdk_pixbuf_get_width(upright.get());
    picture.height_ = gdk_pixbuf_get_height(upright.get());
    return picture;
}

double placedResolution(const CoverPicture& picture, double width, double height) {
    const double scale = std::max(width / picture.width(), height / picture.height());  // points per pixel
    return document::kPointsPerInch / scale;
}

}  // namespace card
