/*
 * Both constructors set the fd_ that read uses; only the first fills owned_.
 */
#include "platform/descriptor_source.h"

#include <utility>

// Taken from owned_, since owned is already moved from; owned_ must stay declared before fd_.
DescriptorSource::DescriptorSource(FileDescriptor owned, std::optional<FileIdentity> identity)
    : owned_(std::move(owned)), fd_(owned_.get()), identity_(identity) {}

DescriptorSource::DescriptorSource(int borrowed, std::optional<FileIdentity> identity)
    : fd_(borrowed), identity_(identity) {}

ReadResult DescriptorSource::read(char* buffer, std::size_t capacity) { return readDescriptor(fd_, buffer, capacity); }
