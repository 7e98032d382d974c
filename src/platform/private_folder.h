#pragma once

#include <expected>
#include <string>

#include "platform/signal_cleanup.h"

// A fresh folder for temporary files that only this user can enter, made
// under TMPDIR (else /tmp), and removed with everything in it when the
// object goes, or when a signal ends the program (see SignalCleanup).
class PrivateFolder {
public:
    // Makes the folder; why it could not, as one line ("cannot make a
    // temporary folder in /tmp: Permission denied"), otherwise.
    static std::expected<PrivateFolder, std::string> make();
    // The same, made in the folder parent.
    static std::expected<PrivateFolder, std::string> make(const std::string& parent);
    // Removes the folder (see remove).
    ~PrivateFolder() { remove(); }
    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&&) = delete;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // The path of file name inside the folder.
    std::string pathOf(const std::string& name) const;
    // Removes the folder with everything in it; does nothing the second time.
    void remove();

private:
    PrivateFolder(std::string path, CleanupMark mark) : path_(std::move(path)), mark_(std::move(mark)) {}

    std::string path_;
    CleanupMark mark_;
};
