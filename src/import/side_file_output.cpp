#include "import/side_file_output.h"

#include <memory>

WriteOutcome writeSideFiles(FileSystem& files, const std::vector<NamedText>& outputs, bool replace) {
    // Every file is written whole before any is put in place, so that a full
    // disk or a folder in the way touches none of the files there.
    std::vector<std::unique_ptr<StagedFile>> staged;
    for (const NamedText& output : outputs) {
        std::expected<std::unique_ptr<StagedFile>, std::string> written = files.stage(output.path, output.text);
        if (!written) return {WriteStatus::failed, written.error()};
        staged.push_back(std::move(written.value()));
    }
    for (std::size_t i = 0; i < staged.size(); ++i) {
        const PlaceOutcome placed = staged[i]->place(replace);
        if (placed.placement == Placement::placed) continue;
        // No run leaves half a tape: those put in place go, and the files they replaced come back.
        for (std::size_t done = i; done-- > 0;) staged[done]->restore();
        if (placed.placement == Placement::exists) {
            return {WriteStatus::exists, outputs[i].path + " exists; --force replaces it"};
        }
        return {WriteStatus::failed, placed.reason};
    }
    return {};
}
