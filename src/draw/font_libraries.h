#pragma once

namespace draw {

// Holds cairo's and fontconfig's process-wide caches for as long as it
// lives, and releases them when it goes, so that a run ends with all its
// memory given back. Make one in main (or a test program) around all
// drawing; nothing drawn may outlive it.
class FontLibraries {
public:
    FontLibraries() = default;
    ~FontLibraries();
    FontLibraries(const FontLibraries&) = delete;
    FontLibraries& operator=(const FontLibraries&) = delete;
};

}  // namespace draw
