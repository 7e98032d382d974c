/*
 * Runs the editing server from the command line until the page or a signal ends it. Everything
 * that can fail is tried before the address is printed: the options, the card program, reading
 * each file, the token and the port. Then serve() holds the main thread while a watcher thread
 * looks for a signal. The signal handler, the watcher and the main thread share only the flag
 * endAsked.
 */
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <iostream>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "app/cli/program.h"
#include "app/edit/edit_options.h"
#include "app/edit/edit_server.h"
#include "app/edit/label_preview.h"
#include "app/version.h"
#include "output/module_print_service.h"

extern char** environ;

namespace {

constexpr Reporter kEditReporter("cassfold-edit");
// How often the watcher looks whether Ctrl-C came.
constexpr std::chrono::milliseconds kSignalPoll{50};
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<bool> endAsked{false};

// A signal handler may do very little, so it sets the flag and leaves stopping the server to the
// watcher thread.
void askEnd(int) { endAsked = true; }

// Opens address in the user's browser; a failure is only a warning, the address is printed anyway.
void openInBrowser(const std::string& address) {
    pid_t child = -1;
    const char* arguments[] = {"xdg-open", address.c_str(), nullptr};
    // posix_spawnp returns the error number itself, which is why strerror gets failure and not
    // errno. The address goes as one argument with no shell between.
    const int failure = posix_spawnp(&child, "xdg-open", nullptr, nullptr, const_cast<char**>(arguments), environ);
    if (failure != 0) {
        kEditReporter.warn(std::cerr, std::string("cannot run xdg-open: ") + std::strerror(failure));
        return;
    }
    // xdg-open hands the address to the browser and ends; it is not waited for longer than that.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

}  // namespace

int main(int argc, char** argv) {
    return runProgram(kEditReporter, std::cerr, [&]() -> int {
        const std::expected<EditOptions, std::string> parsed = parseEditOptions(argc, argv);
        if (!parsed) return kEditReporter.failUsage(std::cerr, parsed.error(), kExitUsage);
        if (parsed->help) {
            std::cout << editUsageText() << std::flush;
            // The flush comes before the test, so output that could not be written, as on a full
            // disk, ends with a failure status.
            return std::cout ? kExitSuccess : kExitFailure;
        }
        if (parsed->version) {
            std::cout << "cassfold-edit " << kVersion << "\n" << std::flush;
            return std::cout ? kExitSuccess : kExitFailure;
        }
        const std::expected<std::string, std::string> program = findCardProgram();
        if (!program) return kEditReporter.fail(std::cerr, program.error(), kExitFailure);
        // Without the importer the page offers everything else.
        const std::expected<std::string, std::string> importer = findImporter();
        const std::expected<std::string, std::string> labelRenderer = findLabelRenderer();
        // An empty path stands for an importer or a label renderer that was not found; only the
        // card program is required.
        EditSession session{EditedFiles(parsed->sideFiles), parsed->choices, *program, importer.value_or(""),
                            labelRenderer.value_or(""), std::make_unique<ModulePrintService>()};
        // The texts loaded here are dropped: this only makes an unreadable file end the program
        // before a server exists. A file not there yet passes, as it reads as empty.
        for (std::size_t place = 0; place < session.files.count(); ++place) {
            if (const auto loaded = session.files.load(place); !loaded) {
                return kEditReporter.fail(std::cerr, loaded.error(), kExitFailure);
            }
        }
        const std::optional<std::string> token = makeToken();
        if (!token) return kEditReporter.fail(std::cerr, "the system gives no random numbers for the token", kExitFailure);
        // The session is moved into the server and must not be used below. Without --port the port
        // asked for is 0, so the address is taken from the bound server.
        std::expected<std::unique_ptr<EditServer>, std::string> server =
            EditServer::bind(std::move(session), parsed->port.value_or(0), *token);
        if (!server) return kEditReporter.fail(std::cerr, server.error(), kExitFailure);

        struct sigaction action {};
        action.sa_handler = askEnd;
        sigemptyset(&action.sa_mask);
        for (const int signal : kEndingSignals) sigaction(signal, &action, nullptr);
        // The watcher holds a reference to server, so it must stay declared after it: locals are
        // destroyed in reverse order, and the jthread is joined first.
        std::jthread watcher([&server](std::stop_token stop) {
            while (!stop.stop_requested()) {
                if (endAsked) {
                    (*server)->stop();
                    return;
                }
                std::this_thread::sleep_for(kSignalPoll);
            }
        });

        const std::string address = (*server)->address();
        std::cout << "cassfold-edit: editing at " << address << "\n"
                  << "cassfold-edit: press Ctrl-C or the page's Quit to end\n"
                  << std::flush;
        if (parsed->open) openInBrowser(address);
        const bool served = (*server)->serve();
        watcher.request_stop();
        // After a signal, a false result from serve() is the expected end and not a failure.
        if (!served && !endAsked) return kEditReporter.fail(std::cerr, "the server stopped listening", kExitFailure);
        return kExitSuccess;
    });
}
