#pragma once

// Runs the built cassfold binary as a user would, in a scratch folder, with
// piped standard input, and captures what it writes.

#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

// What one run of the program produced.
struct ProgramResult {
    std::string out;  // standard output
    std::string err;  // standard error
    int status = -1;  // exit status, or 128 + signal when killed
};

// How long a run may take unless told otherwise.
constexpr int kRunTimeoutSeconds = 20;

// What one of the program's descriptors is at its start.
enum class Descriptor {
    pipe,        // the usual: a pipe the test feeds (input) or reads (outputs)
    closed,      // not open at all
    full,        // a full device (as /dev/full): every write fails with ENOSPC
    brokenPipe,  // a pipe whose reading end is already closed
};

// The program's descriptors 0 to 3; descriptor 3 is only ever closed or a broken pipe.
struct Descriptors {
    Descriptor in = Descriptor::pipe;
    Descriptor out = Descriptor::pipe;
    Descriptor err = Descriptor::pipe;
    Descriptor fd3 = Descriptor::closed;
};

// Runs the program with args (not counting the program name) in folder dir,
// feeding it input on standard input (when that is a pipe), with the
// variables of environment ("NAME=value") set on top of the test's own and
// its descriptors as descriptors says. A run that takes longer than
// timeoutSeconds is killed, so a hang fails the test instead of stalling it.
ProgramResult runProgram(const std::string& dir, const std::vector<std::string>& args,
                         const std::string& input, int timeoutSeconds = kRunTimeoutSeconds,
                         const std::vector<std::string>& environment = {}, const Descriptors& descriptors = {});
// Runs command (command[0] the program's path, or a name looked up in PATH)
// like runProgram.
ProgramResult runCommand(const std::string& dir, const std::vector<std::string>& command,
                         const std::string& input, int timeoutSeconds = kRunTimeoutSeconds,
                         const std::vector<std::string>& environment = {}, const Descriptors& descriptors = {});

// Reads a whole file; a missing file gives the empty text and sets *exists to false.
std::string readFile(const std::string& path, bool* exists = nullptr);
// Writes text to path, creating or truncating it.
void writeFile(const std::string& path, const std::string& text);

// A fixture with a fresh scratch folder per test, removed when the test
// passes and kept (its path printed) when it fails.
class ScratchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Path of name inside the scratch folder.
    std::string path(const std::string& name) const { return dir_ + "/" + name; }
    // Writes a file into the scratch folder and returns its name.
    std::string file(const std::string& name, const std::string& text) const;
    // Whether name is there in the scratch folder (anything by that name, a dangling link excepted).
    bool exists(const std::string& name) const { return access(path(name).c_str(), F_OK) == 0; }
    // Runs the program inside the scratch folder, with environment's variables set.
    ProgramResult run(const std::vector<std::string>& args, const std::string& input = "",
                      const std::vector<std::string>& environment = {}) const {
        return runProgram(dir_, args, input, kRunTimeoutSeconds, environment);
    }
    // Runs the program inside the scratch folder with its descriptors as descriptors says.
    ProgramResult runWith(const Descriptors& descriptors, const std::vector<std::string>& args,
                          const std::string& input = "") const {
        return runProgram(dir_, args, input, kRunTimeoutSeconds, {}, descriptors);
    }

    std::string dir_;
};
