#include "app/cli/option_reader.h"

#include "app/cli/option_messages.h"

namespace {

constexpr int kNoMoreOptions = -1;
constexpr int kUnknown = '?';
constexpr int kMissingArgument = ':';

}  // namespace

std::expected<int, std::string> readOptions(int argc, char** argv, const OptionTable& table, const OptionHandler& handle) {
    opterr = 0;  // the messages are the program's own, so they read like its other failures
    optind = 0;  // start afresh, even when read before
    int code;
    while ((code = getopt_long(argc, argv, table.shortOptions, table.longOptions, nullptr)) != kNoMoreOptions) {
        if (code == kUnknown || code == kMissingArgument) return std::unexpected(refusedOption(code, argv, table.longOptions));
        const std::expected<void, std::string> taken = handle(code, optarg);
        if (!taken) return std::unexpected(taken.error());
    }
    return optind;
}
