/*
 * Holds a print job back until a renderer has turned the label's bytes into a complete document,
 * then passes that document to the queue's sink in one write. Bytes reach only the renderer, and
 * the job title only the queue.
 */
#include "output/rendered_queue_sink.h"

#include <utility>

#include "platform/files.h"

RenderedQueueSink::RenderedQueueSink(std::unique_ptr<Sink> renderer, std::unique_ptr<Sink> queue,
                                     PrivateFolder folder, std::string documentPath)
    : renderer_(std::move(renderer)),
      queue_(std::move(queue)),
      folder_(std::move(folder)),
      documentPath_(std::move(documentPath)) {}

void RenderedQueueSink::setJobTitle(std::string_view labelTitle) { queue_->setJobTitle(labelTitle); }

void RenderedQueueSink::deliver(const char* bytes, std::size_t size) {
    wroteAnything_ = true;
    renderer_->write(bytes, size);
}

bool RenderedQueueSink::drop() {
    renderer_->abandon();
    queue_->abandon();
    return true;
}

void RenderedQueueSink::end() {
    // The renderer must finish before the document is read, as it may still hold part of it back.
    // The queue gets bytes only after a full read, so a failed rendering sends no job.
    if (!renderer_->finish()) {
        fail(renderer_->error());
    } else if (wroteAnything_) {
        const std::expected<std::string, std::string> document = readWholeFile(documentPath_);
        if (!document) {
            fail(document.error());
        } else {
            queue_->write(document->data(), document->size());
            if (!queue_->finish()) fail(queue_->error());
        }
    }
    // With the document goes whatever a renderer that failed left there.
    folder_.remove();
}
