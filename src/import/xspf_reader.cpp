#include "import/xspf_reader.h"

#include <cmath>
#include <cstdlib>
#include <memory>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include "import/entry_location.h"
#include "import/playlist_entry.h"
#include "import/side_file_line.h"
#include "import/source_text.h"

namespace {

// No network, no entity expansion into the text, no messages on standard
// error: the reason is taken from the parser's last error instead.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
constexpr int kMillisecondsPerSecond = 1000;
constexpr const char* kEntitiesRefused = "declares entities, which no XSPF playlist has; not read";
// The most that rounds to the longest time a track line carries; a longer length is taken as none.
constexpr long kMostMilliseconds = kLongestTrackSeconds * 1000L + kMillisecondsPerSecond / 2 - 1;

// The tree is libxml2's own allocation, so unique_ptr must release it with xmlFreeDoc and not with
// delete.
struct DocumentFree {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};
struct TextFree {
    void operator()(xmlChar* text) const { xmlFree(text); }
};

// The type is checked first because text and comment nodes sit among the children too, and they
// aren't elements.
bool named(const xmlNode* node, const char* name) {
    return node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, reinterpret_cast<const xmlChar*>(name)) == 0;
}

// The first child element of node called name, or nullptr.
const xmlNode* child(const xmlNode* node, const char* name) {
    for (const xmlNode* item = node->children; item != nullptr; item = item->next) {
        if (named(item, name)) return item;
    }
    return nullptr;
}

// The text inside the child element name, trimmed; empty when there is none.
std::string childText(const xmlNode* node, const char* name) {
    const xmlNode* element = child(node, name);
    if (element == nullptr) return {};
    // xmlNodeGetContent returns a new copy that the caller must free, hence the owner; it joins
    // the text of nested elements as well.
    const std::unique_ptr<xmlChar, TextFree> content(xmlNodeGetContent(element));
    if (!content) return {};
    return std::string(trimmed(reinterpret_cast<const char*>(content.get())));
}

// Must run before another libxml2 call can replace the last error.
std::string parseFailure() {
    const xmlError* error = xmlGetLastError();
    if (error == nullptr || error->message == nullptr) return "not well-formed XML";
    // trimmed takes off only spaces and tabs, so the loop below removes the line feed that libxml2
    // puts at the end of its messages.
    std::string message(trimmed(error->message));
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return "line " + std::to_string(error->line) + ": " + message;
}

}  // namespace

// A folder called mix.xspf isn't taken here and is offered to the next readers in importSources.
bool XspfReader::takes(const std::string& path, PathKind kind) const {
    return kind != PathKind::folder && lowerExtension(path) == "xspf";
}

std::expected<TrackList, std::string> XspfReader::read(const std::string& path, ImportContext& context) const {
    std::expected<std::string, std::string> bytes = context.files.read(path);
    if (!bytes) return std::unexpected(bytes.error());
    xmlResetLastError();
    const std::unique_ptr<xmlDoc, DocumentFree> document(
        xmlReadMemory(bytes->data(), static_cast<int>(bytes->size()), path.c_str(), nullptr, kParseOptions));
    if (!document) return std::unexpected(parseFailure());
    // The parser leaves entity references unexpanded, yet reading an
    // element's text expands them: one small entity used many times over
    // would grow into gigabytes. XSPF declares none, so a playlist that does is refused.
    for (const xmlDtd* subset : {document->intSubset, document->extSubset}) {
        if (subset != nullptr && (subset->entities != nullptr || subset->pentities != nullptr)) {
            return std::unexpected(std::string(kEntitiesRefused));
        }
    }
    const xmlNode* root = xmlDocGetRootElement(document.get());
    if (root == nullptr || !named(root, "playlist")) return std::unexpected("not an XSPF playlist (no <playlist> element)");

    TrackList list;
    list.name = oneLine(childText(root, "title"));
    if (list.name.empty()) list.name = fileStem(path);
    const std::string folder = folderOf(path);
    const xmlNode* tracks = child(root, "trackList");
    int index = 0;
    for (const xmlNode* item = tracks == nullptr ? nullptr : tracks->children; item != nullptr; item = item->next) {
        if (!named(item, "track")) continue;
        ++index;
        PlaylistEntry entry;
        entry.where = path + ": track " + std::to_string(index) + " (line " + std::to_string(item->line) + ")";
        entry.written.title = oneLine(childText(item, "title"));
        entry.written.artist = oneLine(childText(item, "creator"));
        entry.written.album = oneLine(childText(item, "album"));
        entry.written.number = std::atoi(childText(item, "trackNum").c_str());
        const long milliseconds = std::strtol(childText(item, "duration").c_str(), nullptr, 10);
        if (milliseconds >= kMillisecondsPerSecond / 2 && milliseconds <= kMostMilliseconds) {
            entry.written.seconds = static_cast<int>((milliseconds + kMillisecondsPerSecond / 2) / kMillisecondsPerSecond);
        }
        const std::string location = childText(item, "location");
        if (location.empty()) {
            // Nothing to open: the playlist's own words are all there is.
            if (entry.written.title.empty()) {
                context.notes.push_back(entry.where + ": neither a location nor a title, left out");
                continue;
            }
            if (!entry.written.seconds) context.notes.push_back(entry.where + ": no location, kept without a length");
            list.tracks.push_back(entry.written);
            continue;
        }
        entry.location = entryLocation(location, folder, LocationForm::uri);
        if (std::optional<ImportedTrack> track = entryTrack(entry, context)) list.tracks.push_back(std::move(*track));
    }
    return list;
}
