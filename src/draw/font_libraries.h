#pragma once
// The font libraries set up for a drawing run and released at its end.

namespace draw {

// Whether the font caches are released at the end of a run.
enum class CacheRelease {
    atEnd,  // cairo's and fontconfig's caches are emptied, so a run gives all its memory back
    kept,   // left to the end of the process: Pango's font threads may still be using them
};

// Holds cairo's and fontconfig's process-wide caches for as long as it
// lives, and releases them when it goes if asked to, so that a run ends
// with all its memory given back. Make one in main (or a test program)
// around all drawing; nothing drawn may outlive it.
class FontLibraries {
public:
    explicit FontLibraries(CacheRelease release = CacheRelease::atEnd) : release_(release) {}
    ~FontLibraries();
    FontLibraries(const FontLibraries&) = delete;
    FontLibraries& operator=(const FontLibraries&) = delete;

private:
    CacheRelease release_;
};

}  // namespace draw
