/*
 * Turns the data of a raster graphics command, sent row by row, into the column-by-column dots
 * that a band is built from. The header is read first, since its row and column counts fix how
 * many bytes the data must fill. The data is then unpacked or copied to exactly that size, and the
 * set dots are moved one by one into their columns.
 */
#include "render/raster.h"

#include <algorithm>

#include "render/page_model.h"

namespace render {

namespace {

constexpr int kBitsPerByte = 8;
constexpr int kTopBit = 7;
constexpr unsigned kFirstRepeatCounter = 128;
constexpr unsigned kRepeatBase = 257;

unsigned byteAt(std::string_view text, std::size_t index) { return static_cast<unsigned char>(text[index]); }

// The band's rows, plain, decoded from run-length data up to size bytes.
std::string decodeRuns(std::string_view data, std::size_t size) {
    std::string rows;
    rows.reserve(size);
    std::size_t position = 0;
    while (rows.size() < size && position < data.size()) {
        const unsigned counter = byteAt(data, position++);
        if (counter < kFirstRepeatCounter) {
            // A copy run cut short by the end of the data takes what is left, which may be
            // nothing.
            const std::size_t count = std::min<std::size_t>(counter + 1, data.size() - position);
            rows.append(data.substr(position, count));
            position += count;
        } else if (position < data.size()) {
            // Counter 254 repeats the next byte 257 - 254 = 3 times; 128 gives the longest run,
            // 129, and 255 the shortest, 2.
            rows.append(kRepeatBase - counter, data[position++]);
        }
    }
    // The last run may overshoot size and is cut here; missing bytes become blank dots.
    rows.resize(size, '\0');
    return rows;
}

}  // namespace

RasterHeader rasterHeader(std::string_view parameters) {
    constexpr int kHighByteWeight = 256;
    RasterHeader header;
    const unsigned compression = byteAt(parameters, 0);
    // An unknown compression also leaves runLength false, and rasterColumns does not look at
    // known, so the caller has to test it before drawing.
    header.known = compression <= 1;
    header.runLength = compression == 1;
    header.verticalUnits = static_cast<int>(byteAt(parameters, 1));
    header.horizontalUnits = static_cast<int>(byteAt(parameters, 2));
    header.rows = static_cast<int>(byteAt(parameters, 3));
    header.columns = static_cast<int>(byteAt(parameters, 4) + kHighByteWeight * byteAt(parameters, 5));
    return header;
}

std::string rasterColumns(const RasterHeader& header, std::string_view data, int keptColumns) {
    const std::size_t rowBytes = static_cast<std::size_t>((header.columns + kBitsPerByte - 1) / kBitsPerByte);
    const std::size_t size = rowBytes * static_cast<std::size_t>(header.rows);
    std::string rows = header.runLength ? decodeRuns(data, size) : std::string(data.substr(0, size));
    // Plain data that ends early is padded too, which keeps every index in the loops below within
    // rows.
    rows.resize(size, '\0');

    // Dots to the right of the kept columns are skipped, but rowBytes still counts them, so each
    // row starts at the right byte.
    const int kept = std::clamp(keptColumns, 0, header.columns);
    const std::size_t columnBytes = static_cast<std::size_t>(bytesPerColumn(header.rows));
    std::string columns(static_cast<std::size_t>(kept) * columnBytes, '\0');
    for (int row = 0; row < header.rows; ++row) {
        const std::size_t rowStart = static_cast<std::size_t>(row) * rowBytes;
        for (int column = 0; column < kept; ++column) {
            const unsigned byte = byteAt(rows, rowStart + static_cast<std::size_t>(column / kBitsPerByte));
            if (((byte >> (kTopBit - column % kBitsPerByte)) & 1) == 0) continue;
            char& target = columns[static_cast<std::size_t>(column) * columnBytes + static_cast<std::size_t>(row / kBitsPerByte)];
            // Both layouts put the first dot in the highest bit: the dot at row 9, column 10 is
            // read from bit 5 of its row's second byte and set as bit 6 of its column's second
            // byte.
            target = static_cast<char>(static_cast<unsigned char>(target) | (1u << (kTopBit - row % kBitsPerByte)));
        }
    }
    return columns;
}

}  // namespace render
