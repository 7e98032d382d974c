/*
 * Turns the measurements a user took from a printed test page into a correction for one print
 * queue and stores it in the per-user profiles file. runCalibrate drives it: parse fills a
 * CalibrateOptions through readOption and checks the operands, then the stored profiles are read,
 * the queue's entry is set, and the whole set is written back. Reading has to come before writing,
 * because the file is rewritten from what was read. Errors travel as text in std::expected until
 * runCalibrate reports them and picks the exit status.
 */
#include "app/calibrate_command.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "app/failure.h"
#include "cli/option_messages.h"
#include "cli/option_reader.h"
#include "output/printer_correction.h"
#include "output/file_sink.h"

namespace {

// In getopt's notation the leading colon makes a missing argument come back as ':' instead of '?',
// and keeps getopt from printing its own message.
constexpr const char* kShortOptions = ":h";
// Numbered from 256, above any character, so that a long option without a short form cannot be
// taken for a letter such as 'h'.
enum Code { kMeasured = 256, kOffset, kBackOffset };
// getopt_long finds the end of the table by the all-zero entry, so new options go above it.
constexpr option kLongOptions[] = {
    {"measured", required_argument, nullptr, kMeasured},
    {"offset", required_argument, nullptr, kOffset},
    {"back-offset", required_argument, nullptr, kBackOffset},
    {"help", no_argument, nullptr, 'h'},
    {nullptr, 0, nullptr, 0},
};

struct CalibrateOptions {
    std::string queue;
    document::CalibrationMeasure measure;
    // Set once --measured has been read successfully, so that parse can tell a given size from the
    // measure's initial value.
    bool measured = false;
    bool help = false;
};

// Stores one option in options, or returns the refusal with the option's name and the text given.
// A code without a case changes nothing and counts as success.
std::expected<void, std::string> readOption(int code, const char* argument, CalibrateOptions& options) {
    switch (code) {
    case 'h': options.help = true; return {};
    case kMeasured: {
        const std::expected<void, std::string> read = document::readMeasuredSize(argument, options.measure);
        if (!read) return std::unexpected(refusedValue("--measured", read.error(), argument));
        options.measured = true;
        return {};
    }
    case kOffset: {
        const std::expected<void, std::string> read = document::readOffset(argument, options.measure.offsetX, options.measure.offsetY);
        if (!read) return std::unexpected(refusedValue("--offset", read.error(), argument));
        return {};
    }
    case kBackOffset: {
        const std::expected<void, std::string> read =
            document::readOffset(argument, options.measure.backOffsetX, options.measure.backOffsetY);
        if (!read) return std::unexpected(refusedValue("--back-offset", read.error(), argument));
        return {};
    }
    }
    return {};
}

// Whether name can stand as a group of printers.ini and names a queue: CUPS
// names have no spaces, and the brackets would end the group.
bool queueName(std::string_view name) {
    // The loop below would accept an empty name, having no character to refuse.
    if (name.empty()) return false;
    for (const char c : name) {
        // Where char is signed, a byte from 0x80 up would be negative and fall under the <= ' '
        // test; as unsigned, the bytes of a UTF-8 name pass.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= ' ' || byte == 0x7f || c == '[' || c == ']' || c == '#' || c == '/') return false;
    }
    return true;
}

std::expected<CalibrateOptions, std::string> parse(int argc, char** argv) {
    CalibrateOptions options;
    const std::expected<int, std::string> operands = readOptions(argc, argv, {kShortOptions, kLongOptions},
                                               [&options](int code, const char* argument) { return readOption(code, argument, options); });
    if (!operands) return std::unexpected(operands.error());
    // Help comes before the operand checks, so --help works without a queue or a measured size.
    if (options.help) return options;
    // The value from readOptions is the index in argv of the first operand; equal to argc, it
    // means there is none.
    if (*operands >= argc) return std::unexpected(std::string("calibrate needs the print queue's name"));
    if (argc - *operands > 1) return std::unexpected("one print queue, not also '" + std::string(argv[*operands + 1]) + "'");
    options.queue = argv[*operands];
    if (!queueName(options.queue)) return std::unexpected("'" + options.queue + "' is no print queue's name");
    if (!options.measured) {
        return std::unexpected(std::string("calibrate needs --measured=WxH, the 100 mm square as it came out"));
    }
    return options;
}

// A length in millimetres with two decimals, as the user reads a ruler.
std::string millimetres(double value) {
    // -0.004 would print as "-0.00"; here it becomes 0 and prints as "0.00", while -0.006 still
    // prints as "-0.01".
    if (std::abs(value) < 0.005) value = 0;  // no "-0.00"
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

}  // namespace

std::string calibrateUsageText() {
    return "Usage: cassfold calibrate QUEUE --measured=WxH [--offset=X,Y] [--back-offset=X,Y]\n"
           "Keep what a calibration page printed by the print queue QUEUE measured\n"
           "(cassfold-render --calibration -d QUEUE --no-correction prints one), so\n"
           "that every document rendered for QUEUE comes out true to size.\n"
           "\n"
           "      --measured=WxH  the 100 mm square's width and height in millimetres,\n"
           "                      stroke middle to stroke middle, such as 100.8x99.6mm\n"
           "      --offset=X,Y    how far the marks stand from the paper's left and top\n"
           "                      edges, minus 10 mm each, such as 1.5,-0.5 (default 0,0)\n"
           "      --back-offset=X,Y  the same for the back page of a two-sided print\n"
           "  -h, --help          show this help and exit\n"
           "\n"
           "The correction goes into $XDG_CONFIG_HOME/cassfold/printers.ini\n"
           "(~/.config/cassfold/printers.ini), one group a queue.\n";
}

int runCalibrate(int argc, char** argv, std::ostream& out, std::ostream& err, const char* xdgConfigHome,
                 const char* home) {
    const std::expected<CalibrateOptions, std::string> parsed = parse(argc, argv);
    if (!parsed) return kReporter.failUsage(err, parsed.error(), kExitUsage);
    if (parsed->help) {
        out << calibrateUsageText() << std::flush;
        // The flush comes before this test, so output that could not be delivered gives a failing
        // status.
        return out ? kExitSuccess : kExitFailure;
    }
    const std::optional<std::string> path = document::printerProfilesPath(xdgConfigHome, home);
    if (!path) return kReporter.fail(err, "no folder for printers.ini: neither XDG_CONFIG_HOME nor HOME is set", kExitFailure);
    document::ProfilesReading reading = document::readProfilesFile(*path);
    // Written over, a file that cannot be read would lose the other queues' corrections.
    if (!reading.error.empty()) return kReporter.fail(err, reading.error + "; left as it is", kExitFailure);
    const document::PrinterCorrection correction = document::correctionFrom(parsed->measure);
    // Replaces an earlier correction of the same queue or adds a new one; the other queues'
    // entries are written back with it.
    reading.profiles[parsed->queue] = correction;

    std::error_code failed;
    const std::filesystem::path folder = std::filesystem::path(*path).parent_path();
    // A folder that already exists is no error, so the error code is tested and not the return
    // value, which is false in that case.
    std::filesystem::create_directories(folder, failed);
    if (failed) return kReporter.fail(err, "cannot create " + folder.string() + ": " + failed.message(), kExitFailure);
    FileSink file(*path);
    const std::string text = document::writePrinterProfiles(reading.profiles);
    file.write(text.data(), text.size());
    // The result of the write is judged here, before the success message is printed.
    if (!file.finish()) return kReporter.fail(err, file.error(), kExitFailure);
    // The scales are factors, so 100 times one is the drawn length of a 100 mm line: 0.992 shows
    // as 99.20.
    out << parsed->queue << ": 100 mm is drawn " << millimetres(100 * correction.scaleX) << " x "
        << millimetres(100 * correction.scaleY) << " mm, moved by " << millimetres(correction.offsetX) << ", "
        << millimetres(correction.offsetY) << " mm; kept in " << *path << "\n"
        << std::flush;
    // The correction is already stored at this point; a failure here means only that the message
    // did not get out.
    return out ? kExitSuccess : kExitFailure;
}
