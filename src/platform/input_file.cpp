/*
 * Turns an input name into a ByteSource: "-" borrows standard input, while another name is opened
 * and owned by the source, with failures given as system text.
 */
#include "platform/input_file.h"

#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include "platform/descriptor_source.h"
#include "platform/file_opening.h"
#include "platform/standard_streams.h"

namespace {

constexpr const char* kStandardInputLabel = "standard input";

}  // namespace

std::expected<std::unique_ptr<ByteSource>, std::string> openInputFile(const std::string& path) {
    if (path == kStandardStreamName) {
        return std::unique_ptr<ByteSource>(std::make_unique<DescriptorSource>(STDIN_FILENO, identityOfDescriptor(STDIN_FILENO)));
    }
    std::expected<FileDescriptor, int> opened = openDescriptor(path, O_RDONLY | O_CLOEXEC);
    if (!opened) return std::unexpected(std::string(std::strerror(opened.error())));
    // Taken from the descriptor before it is moved away, so the identity belongs to the opened
    // file even if the path changes.
    const std::optional<FileIdentity> identity = identityOfDescriptor(opened->get());
    return std::unique_ptr<ByteSource>(std::make_unique<DescriptorSource>(std::move(*opened), identity));
}

std::string inputFileLabel(const std::string& path) { return path == kStandardStreamName ? kStandardInputLabel : path; }
