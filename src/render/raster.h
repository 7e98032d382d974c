#pragma once
// The raster graphics of ESC ., read into bands of dots.

#include <string>
#include <string_view>

namespace render {

// The header of ESC . c v h m nL nH, read from the bytes after the letter.
struct RasterHeader {
    bool runLength = false;  // c 1: run-length coded; c 0: plain
    int verticalUnits = 0;   // v: rows apart in 1/3600 inch
    int horizontalUnits = 0;  // h: columns apart in 1/3600 inch
    int rows = 0;            // m
    int columns = 0;         // nL + 256 nH
    bool known = false;      // whether c is 0 or 1; other compressions are not drawn
};

// The header of the raster command whose parameters (after the letter) are
// parameters, which the caller has checked hold its six bytes.
RasterHeader rasterHeader(std::string_view parameters);

// The first keptColumns columns of a raster band, column after column with
// ceil(rows / 8) bytes each and the top dot in the highest bit, as a DotBand
// keeps dots. data is the band's data after the header, row after row of
// ceil(columns / 8) bytes, plain or run-length coded: a counter below 128
// copies the next counter + 1 bytes, one from 128 on repeats the next byte
// 257 - counter times. Data that ends early leaves the rest blank.
std::string rasterColumns(const RasterHeader& header, std::string_view data, int keptColumns);

}  // namespace render
