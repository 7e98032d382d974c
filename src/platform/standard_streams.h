#pragma once

#include "platform/file_descriptor.h"

// The file name that stands for standard input, or standard output.
constexpr const char* kStandardStreamName = "-";

// How making the standard streams safe went.
enum class StreamsSetup {
    ready,     // descriptors 0, 1 and 2 are open and SIGPIPE is ignored
    noDevNull  // a closed standard descriptor could not be opened on /dev/null
};

// What securing the standard streams found and did.
struct SecuredStreams {
    StreamsSetup setup = StreamsSetup::ready;
    bool outputWasClosed = false;  // standard output was closed at the start, so it now goes to /dev/null
};

// Run first thing: opens /dev/null on each of descriptors 0, 1 and 2 that
// is closed, so that no file opened later can take a standard stream's place,
// and ignores SIGPIPE, so that writing to a pipe whose reader has gone fails
// with EPIPE (reported like any write error) instead of ending the program.
SecuredStreams secureStandardStreams();

// Moves standard input to a descriptor of its own, to be read as a side
// file, and puts the controlling terminal in its place (/dev/null when there
// is none), so that the dialogue's names and answers come from the user, not
// from the file. The moved descriptor, or none when it could not be moved.
FileDescriptor takeStandardInput();
