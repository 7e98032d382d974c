#pragma once
// The sink for the destination a run names: a device, file, queue or standard output.

#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "output/queue_module.h"
#include "output/sink.h"

// The sink that receives the label for a -P destination: "-" is standard
// output; a path under /dev/ is a device that must already exist; any other
// path is a file, created or truncated. Nothing is opened until the first
// byte is written.
std::unique_ptr<Sink> makePrinterSink(const std::string& destination);
// The sink for a file of printer bytes or a document (see FileSink): written
// whole under its name, or to standard output for "-".
std::unique_ptr<Sink> makeFileSink(const std::string& path);
// The sink for a -d destination: the CUPS queue of that name, or the user's
// default queue when it is empty, through the print-queue module, printed on
// media (an IPP media name; empty: the queue's own paper). Nothing is loaded
// or looked up until the label is finished.
std::unique_ptr<Sink> makeQueueSink(const std::string& queue, QueueDocument document, const std::string& media = {});
// The sink that renders the label into the file document: the bytes go to
// the renderer program at path, started with arguments at the first byte,
// which signs its messages with signature (empty: its file name).
std::unique_ptr<Sink> makeRenderSink(const std::string& path, std::vector<std::string> arguments,
                                     const std::string& document, const std::string& signature = {});
// The sink that renders the label into a PDF with the renderer at path,
// started with arguments and then "-o" and a document in a private temporary
// folder, and hands that PDF to queue on media (see makeQueueSink); why
// not, as one line, when no temporary folder can be made. The renderer signs
// its messages as for makeRenderSink.
std::expected<std::unique_ptr<Sink>, std::string> makeRenderedQueueSink(const std::string& path, std::vector<std::string> arguments,
                                                      const std::string& queue, const std::string& media = {},
                                                      const std::string& signature = {});
// One sink that feeds every one of sinks, for a label that goes to more than one place.
std::unique_ptr<Sink> makeTeeSink(std::vector<std::unique_ptr<Sink>> sinks);
// Whether anything is at the device path (for telling the user early that
// the default printer is not there).
bool devicePresent(const std::string& path);
