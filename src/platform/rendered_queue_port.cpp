/*
 * Chains two ports through a file: bytes go to the renderer as they come, and finish() reads the
 * document the renderer left and passes it to the queue in a single write. The order matters, as
 * the document is complete only once the renderer has finished, and the folder can go only once
 * the document is read. The first step that fails supplies error_, and the later ones are skipped.
 */
#include "platform/rendered_queue_port.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include <unistd.h>

#include "platform/whole_file.h"

namespace {

constexpr const char* kFolderPattern = "/cassfold.XXXXXX";
constexpr const char* kDefaultTemporaryRoot = "/tmp";

}  // namespace

RenderedQueuePort::RenderedQueuePort(std::unique_ptr<PrinterPort> renderer, std::unique_ptr<PrinterPort> queue,
                                     std::string folder, std::string documentPath)
    : renderer_(std::move(renderer)),
      queue_(std::move(queue)),
      folder_(std::move(folder)),
      documentPath_(std::move(documentPath)) {}

RenderedQueuePort::~RenderedQueuePort() { removeFolder(); }

void RenderedQueuePort::setJobTitle(std::string_view labelTitle) { queue_->setJobTitle(labelTitle); }

void RenderedQueuePort::write(const char* bytes, std::size_t size) {
    // Empty writes do not count, so a label of zero bytes ends without a document being read or
    // queued.
    wroteAnything_ = wroteAnything_ || size > 0;
    renderer_->write(bytes, size);
}

bool RenderedQueuePort::finish() {
    // A repeated call gives the first result again, so the document is not queued twice.
    if (finished_) return error_.empty();
    finished_ = true;
    if (!renderer_->finish()) {
        error_ = renderer_->error();
    } else if (wroteAnything_) {
        const WholeFile document = readWholeFile(documentPath_);
        if (!document.error.empty()) {
            error_ = document.error;
        } else {
            queue_->write(document.bytes.data(), document.bytes.size());
            if (!queue_->finish()) error_ = queue_->error();
        }
    }
    removeFolder();
    return error_.empty();
}

const std::string& RenderedQueuePort::error() const { return error_; }

void RenderedQueuePort::removeFolder() {
    // Both finish() and the destructor come here; the cleared path makes the second call do
    // nothing.
    if (folder_.empty()) return;
    // The renderer writes the document and nothing else there, and renames its
    // temporary file into place, so the document is all that can be left.
    ::unlink(documentPath_.c_str());
    ::rmdir(folder_.c_str());
    folder_.clear();
}

std::string makePrivateFolder(std::string& errorText) {
    const char* root = std::getenv("TMPDIR");
    std::string pattern = std::string(root != nullptr && root[0] != '\0' ? root : kDefaultTemporaryRoot) + kFolderPattern;
    // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy
    // of the pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        // Cuts the tail off the pattern again so that the message names the root:
        // /tmp/cassfold.XXXXXX gives /tmp.
        errorText = "cannot make a temporary folder in " + pattern.substr(0, pattern.size() - std::strlen(kFolderPattern)) +
                    ": " + std::strerror(errno);
        return "";
    }
    return name.data();
}
