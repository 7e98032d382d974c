#pragma once
// A card's cover picture: a PNG, JPEG or WebP file read into a cairo image, the right way up.

#include <cairo.h>

#include <expected>
#include <memory>
#include <string>
#include <string_view>

namespace card {

// The most pixels a cover picture may have: far more than any card needs,
// and a bound on the memory a hostile file can make the decoder take.
constexpr long long kMostCoverPixels = 100'000'000;

// A decoded cover picture, turned as its EXIF orientation says.
class CoverPicture {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t* surface() const { return surface_.get(); }
    // Whether a PDF holds the file's own JPEG bytes rather than the pixels
    // decoded: an upright RGB JPEG, which every reader shows as decoded.
    bool passesThrough() const { return passesThrough_; }

    // Reads the picture in file: its size is checked before it is decoded,
    // and only PNG, JPEG and WebP are taken. Why not, as one line naming file.
    static std::expected<CoverPicture, std::string> read(const std::string& file);

private:
    struct SurfaceRelease {
        void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    };
    std::shared_ptr<cairo_surface_t> surface_;
    int width_ = 0;
    int height_ = 0;
    bool passesThrough_ = false;
};

// The number of colour components a JPEG's frame header gives (3 for RGB,
// 4 for CMYK, 1 for grey), or 0 when jpeg has none before its end.
int jpegComponents(std::string_view jpeg);

// The resolution, in pixels per inch, of picture drawn to cover an area of
// width by height points (scaled up until both are covered).
double placedResolution(const CoverPicture& picture, double width, double height);

}  // namespace card
