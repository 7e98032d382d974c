#pragma once
// A library's own messages on standard error, collected to be reported as the program's lines.

#include <string>

// Collects what a library writes to standard error itself, so that its
// messages can be reported as the program's own lines.
class ErrorCapture {
public:
    virtual ~ErrorCapture() = default;
    // Diverts standard error until stop; false (nothing diverted) when that is not possible.
    virtual bool start() = 0;
    // Puts standard error back and returns what was written meanwhile; empty when nothing was diverted.
    virtual std::string stop() = 0;
};

// Standard error diverted into an unnamed temporary file.
class DescriptorErrorCapture : public ErrorCapture {
public:
    DescriptorErrorCapture() = default;
    // Puts standard error back should stop not have been called.
    ~DescriptorErrorCapture() override;
    DescriptorErrorCapture(const DescriptorErrorCapture&) = delete;
    DescriptorErrorCapture& operator=(const DescriptorErrorCapture&) = delete;

    bool start() override;
    std::string stop() override;

private:
    int saved_ = -1;
    int capture_ = -1;
};
