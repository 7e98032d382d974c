#include "import/entry_location.h"

#include <cctype>

#include "import/source_text.h"

namespace {

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kLocalHost = "localhost";
constexpr std::string_view kSchemeEnd = "://";
constexpr int kHexShift = 4;

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// text with each %XX replaced by its byte; a '%' not followed by two hex digits stays.
std::string percentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a "%4" at the very end is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                // "%C3" gives 12 << 4 | 3 = 195. The loop then skips both digits, so decoded
                // output is not decoded again: "%2541" becomes "%41", not "A".
                out += static_cast<char>(high << kHexShift | low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Whether text starts with a URL scheme: a letter, then letters, digits, '+', '-' or '.', then "://".
bool hasScheme(std::string_view text) {
    const std::size_t end = text.find(kSchemeEnd);
    // The npos test comes first, which also keeps text[0] from being read in an empty text. The
    // cast matters because isalpha is undefined for a negative char.
    if (end == std::string_view::npos || end == 0 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (std::size_t i = 1; i < end; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

EntryLocation entryLocation(std::string_view written, const std::string& folder, LocationForm form) {
    if (startsWithNoCase(written, kFileScheme)) {
        std::string_view rest = written.substr(kFileScheme.size());
        if (startsWithNoCase(rest, kLocalHost)) rest.remove_prefix(kLocalHost.size());
        if (rest.empty() || rest.front() != '/') return {LocationKind::remote, std::string(written)};
        return {LocationKind::file, percentDecoded(rest)};
    }
    if (hasScheme(written)) return {LocationKind::remote, std::string(written)};
    // In the path form a '%' may belong to the file's own name, so "50%25.mp3" is kept unchanged
    // there.
    const std::string path = form == LocationForm::uri ? percentDecoded(written) : std::string(written);
    return {LocationKind::file, joinedPath(folder, path)};
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string joinedPath(const std::string& folder, const std::string& path) {
    if (folder.empty() || (!path.empty() && path.front() == '/')) return path;
    if (folder.back() == '/') return folder + path;
    return folder + "/" + path;
}

std::string baseName(const std::string& path) {
    std::string trimmedPath = path;
    while (trimmedPath.size() > 1 && trimmedPath.back() == '/') trimmedPath.pop_back();
    const std::size_t slash = trimmedPath.rfind('/');
    // "/music/Mix/" gives "Mix"; the root "/" is returned whole, as cutting after its slash would
    // leave nothing.
    return slash == std::string::npos || trimmedPath.size() == 1 ? trimmedPath : trimmedPath.substr(slash + 1);
}

std::string fileStem(const std::string& path) {
    const std::string name = baseName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string lowerExtension(const std::string& path) {
    const std::string name = baseName(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return {};
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}
