#include "output/helper_sink.h"

#include <string_view>
#include <utility>

namespace {

// Bytes collected before one system call passes them on.
constexpr std::size_t kBlockSize = 65536;

// The part of path after its last slash.
std::string baseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The lines of text that have anything on them, each without the prefix "signature: ".
std::vector<std::string> signedLines(std::string_view text, const std::string& signature) {
    const std::string prefix = signature + ": ";
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (line.starts_with(prefix)) line.remove_prefix(prefix.size());
        if (!line.empty()) lines.emplace_back(line);
    }
    return lines;
}

}  // namespace

HelperSink::HelperSink(std::string program, std::vector<std::string> arguments, std::string document,
                       std::string signature)
    : program_(std::move(program)),
      arguments_(std::move(arguments)),
      document_(std::move(document)),
      signature_(signature.empty() ? baseName(program_) : std::move(signature)),
      input_(kBlockSize) {}

HelperSink::~HelperSink() { finish(); }

void HelperSink::deliver(const char* bytes, std::size_t size) {
    if (!started_ && !start()) return;
    input_.write(std::string_view(bytes, size));
    reportWriteFailure();
}

void HelperSink::end() { wait(); }

bool HelperSink::drop() {
    // Its input is still open, so it is still reading and has made no file.
    child_.stop();
    return true;
}

std::vector<FileIdentity> HelperSink::destinationFiles() const {
    if (document_.empty()) return {};
    const std::optional<FileIdentity> file = identityOfPath(document_);
    return file ? std::vector<FileIdentity>{*file} : std::vector<FileIdentity>{};
}

bool HelperSink::start() {
    started_ = true;
    if (const std::expected<void, std::string> started = child_.start(program_, arguments_); !started) {
        fail("cannot run " + program_ + ": " + started.error());
        return false;
    }
    input_.own(child_.takeInput());
    return true;
}

void HelperSink::wait() {
    if (!child_.running()) return;
    input_.close();
    reportWriteFailure();
    const ChildEnd end = child_.wait();
    // Whatever the helper said reaches the user, whether it did its job or not.
    notes_ = signedLines(end.said, signature_);
    if (end.exited && end.status == 0) return;
    std::string message;
    if (!notes_.empty()) {
        message = std::move(notes_.back());
        notes_.pop_back();
    }
    if (message.empty()) {
        message = end.exited ? baseName(program_) + " failed with exit status " + std::to_string(end.status)
                             : baseName(program_) + " was killed by signal " + std::to_string(end.status);
    }
    // A write failure seen first is the consequence; the helper's own reason is the cause.
    overrule(message);
}

void HelperSink::reportWriteFailure() {
    // A helper that stopped reading says why on its standard error; that
    // reason, kept in wait, is the one to report, not the broken pipe seen here.
    if (input_.failed() && !input_.readerGone()) fail("cannot write to " + program_ + ": " + input_.reason());
}
