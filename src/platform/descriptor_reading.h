#pragma once

#include <cstddef>
#include <expected>
#include <limits>
#include <string>

// What one read gave: how many bytes it read, 0 at the end of the source; or
// why it failed, as the system says it ("Input/output error").
using ReadResult = std::expected<std::size_t, std::string>;

// Reads at most capacity bytes from the open descriptor fd, retrying when a
// signal interrupts the read. This is the one read loop of the program.
ReadResult readDescriptor(int fd, char* buffer, std::size_t capacity);

// Everything left to read on fd, to its end; why not, as the system says it
// ("Is a directory"), otherwise, or "larger than 16 MiB" when there is more
// than most bytes (16 MiB here).
std::expected<std::string, std::string> readDescriptorToEnd(int fd, std::size_t most = std::numeric_limits<std::size_t>::max());

// "16 MiB" for 16 MiB, "1000 bytes" for a number that is no whole number of MiB.
std::string byteCount(std::size_t bytes);
