#pragma once
// The interface of the terminal-picture module, the one shared object that uses libchafa.

// The interface of the terminal-picture module, a shared object that holds
// all of the program's use of libchafa (and of cairo, which reads the PNG)
// and is loaded only when a picture is drawn in the terminal. Only chars,
// sizes, ints and a C callback cross it, so the program and the module may
// be built against different C++ runtimes.

#include <cstddef>

// File name of the module, looked for next to the program and then in the
// program's installed module folder.
constexpr const char* kPictureModuleFile = "cassfold-picture.so";
// The one symbol the module exports; the number changes with the interface.
constexpr const char* kPictureSymbol = "cassfold_terminal_picture_v1";
// Room for the module's reason that the program gives it.
constexpr std::size_t kPictureDetailSize = 256;

// How the picture is drawn in the terminal.
enum class PictureProtocol : int {
    halfBlocks = 0,  // Unicode half blocks in 24-bit colour, two pixels a cell
    sixel = 1,       // DEC sixel graphics
    kitty = 2,       // the kitty graphics protocol
};

extern "C" {
// Takes the terminal's bytes, size of them at a time; context is the caller's.
using PictureWriteFunction = void (*)(void* context, const char* bytes, std::size_t size);
// Reads the PNG png (size bytes) and draws it in protocol as large as fits
// within columns × rows cells of cellWidth × cellHeight pixels, its shape
// kept, handing the terminal's bytes to write (ending on a new line, the
// cursor at its start). 0 when it was drawn; otherwise detail (detailSize
// bytes, NUL-terminated when detailSize > 0) says why not, as one line.
using PictureFunction = int (*)(const char* png, std::size_t size, PictureProtocol protocol, int columns, int rows,
                                int cellWidth, int cellHeight, PictureWriteFunction write, void* context,
                                char* detail, std::size_t detailSize);
}
