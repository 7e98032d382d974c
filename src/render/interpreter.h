#pragma once
// The virtual printer: an ESC/P stream interpreted into pages.

#include <memory>
#include <string>
#include <string_view>

#include "render/code_pages.h"
#include "render/page_builder.h"
#include "render/page_model.h"
#include "render/printer_profile.h"

namespace render {

// The printer a stream is printed on: its head, its paper and the code page
// its character tables hold at power-on.
struct PrinterSettings {
    Pins pins = Pins::nine;
    Paper paper;
    CodePage codePage = CodePage::pc437;
};

class Interpreter;

// Prints an ESC/P stream given in pieces of any size, as interpret does the
// whole stream: a command split between pieces is printed once it is whole,
// and each page goes to the sink as soon as it is finished. What is kept
// between pieces is at most one unfinished command.
class StreamInterpreter {
public:
    // Prints on the printer of settings through the code pages of pages;
    // pages go to sink. Both must outlive this.
    StreamInterpreter(const CodePages& pages, const PrinterSettings& settings, PageSink& sink);
    ~StreamInterpreter();
    StreamInterpreter(const StreamInterpreter&) = delete;
    StreamInterpreter& operator=(const StreamInterpreter&) = delete;

    // Prints the next piece of the stream; ignores it once pages are dropped.
    void feed(std::string_view piece);
    // Whether the stream went on past the page limit: the rest is left out, so need not be fed.
    bool pagesDropped() const;
    // Ends the stream where it stands: a command it ends inside is dropped,
    // and the pages not yet handed on go to the sink (at least one in all).
    void finish();

private:
    std::unique_ptr<Interpreter> interpreter_;
    std::string unfinished_;  // the start of a command the last piece ended inside
};

// Prints an ESC/P stream on paper as an Epson printer does and returns the
// pages. Characters are decoded through the code pages of pages. Unknown
// commands are skipped with their parameters, other control bytes ignored;
// a stream that ends inside a command ends there. Time and memory grow with
// the stream's length only, whatever its bytes.
Document interpret(std::string_view bytes, const CodePages& pages, const PrinterSettings& settings = {});

}  // namespace render
