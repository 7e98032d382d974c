#include "import/side_file_output.h"


WriteOutcome writeSideFiles(FileSystem& files, const std::vector<NamedText>& outputs, bool replace) {
    std::vector<bool> existed;
    for (const NamedText& output : outputs) {
        const bool there = files.kind(output.path) != PathKind::missing;
        if (there && !replace) return {WriteStatus::exists, output.path + " exists; --force replaces it"};
        existed.push_back(there);
    }
    // Each file appears only whole; should a later one fail, the new ones
    // before it go again, so that no run leaves half a tape.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const Expected<void> written = files.writeWhole(outputs[i].path, outputs[i].text);
        if (written) continue;
        for (std::size_t done = 0; done < i; ++done) {
            if (!existed[done]) files.remove(outputs[done].path);
        }
        return {WriteStatus::failed, written.error()};
    }
    return {};
}
