#pragma once

// Test doubles for the operating-system boundaries, and a way back to the
// label sheet's starting state between tests.

#include <cstddef>
#include <sstream>
#include <string>

#include "app/label_sheet.h"
#include "platform/console.h"
#include "platform/printer_port.h"

// A console whose typed input and keys come from one scripted text and whose
// output is collected in memory.
class FakeConsole : public Console {
public:
    explicit FakeConsole(const std::string& input = "") : input_(input) {}

    std::ostream& out() override { return output_; }
    std::istream& in() override { return input_; }
    std::ostream& err() override { return errors_; }
    // Keys come from the same stream as typed lines, as with piped input.
    int readKey() override {
        const int c = input_.get();
        return c == std::char_traits<char>::eof() ? kEndOfInput : c;
    }
    void endKeys() override { ++keyRunsEnded_; }

    // How often a run of keys has been ended.
    int keyRunsEnded() const { return keyRunsEnded_; }

    // Everything written to the dialogue stream so far.
    std::string output() const { return output_.str(); }
    // Everything written to the error stream so far.
    std::string errors() const { return errors_.str(); }

private:
    std::istringstream input_;
    std::ostringstream output_;
    std::ostringstream errors_;
    int keyRunsEnded_ = 0;
};

// A printer that keeps every byte it is given; it can be told to fail on
// delivery, as a missing or full device does.
class MemoryPrinterPort : public PrinterPort {
public:
    void write(const char* bytes, std::size_t size) override { bytes_.append(bytes, size); }
    bool finish() override {
        finished_ = true;
        return error_.empty();
    }
    const std::string& error() const override { return error_; }

    // All bytes written so far, in order.
    const std::string& bytes() const { return bytes_; }
    // Whether finish has been called.
    bool finished() const { return finished_; }
    // Makes finish report this failure.
    void failWith(const std::string& error) { error_ = error; }

private:
    std::string bytes_;
    std::string error_;
    bool finished_ = false;
};

// Puts the label sheet back to how it is before anything is read.
inline void resetLabelSheet() {
    for (String& row : sideRows) row = "";
    groupName = kNoGroup;
    rowCount = 0;
}
