#include "output/string_sink.h"

void StringSink::deliver(const char* bytes, std::size_t size) { text_.append(bytes, size); }

// Nothing is held back: the text is there as it was written.
void StringSink::end() {}
