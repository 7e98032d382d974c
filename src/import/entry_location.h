#pragma once
// Where a playlist entry's location points, resolved against the playlist.

#include <string>
#include <string_view>

// What a playlist entry's location names.
enum class LocationKind {
    file,    // a local file: path holds it
    remote,  // a URL of another scheme (http://, ...): no file to read
};

// Where one playlist entry points.
struct EntryLocation {
    LocationKind kind = LocationKind::file;
    std::string path;  // the file, resolved against the playlist's folder; the URL itself when remote
};

// How an entry's location is written.
enum class LocationForm {
    path,  // a file path, or a URL with a scheme (M3U, PLS)
    uri,   // a URI reference: percent-escapes are decoded in relative ones too (XSPF)
};

// The location written in an entry, resolved against folder (the
// playlist's, "" for the current one). "file://" URIs (with an empty host or
// "localhost") become paths with their percent-escapes decoded.
EntryLocation entryLocation(std::string_view written, const std::string& folder, LocationForm form);

// The folder part of path, without its last slash ("" for a bare name, "/" for a file in the root).
std::string folderOf(const std::string& path);
// path joined to folder, unless path is absolute or folder is empty.
std::string joinedPath(const std::string& folder, const std::string& path);
// The last part of path, without a trailing slash.
std::string baseName(const std::string& path);
// The last part of path without its extension ("Mix.m3u" gives "Mix"; ".hidden" stays).
std::string fileStem(const std::string& path);
// The extension of path in lower case, without its dot; empty when there is none.
std::string lowerExtension(const std::string& path);
