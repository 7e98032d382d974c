#pragma once

#include <string>

#include "text/expected.h"

// A fresh folder for temporary files that only this user can enter, made
// under TMPDIR (else /tmp), and removed, with the one file kept in it, when
// the object goes.
class PrivateFolder {
public:
    // Makes the folder; why it could not, as one line ("cannot make a
    // temporary folder in /tmp: Permission denied"), otherwise.
    static Expected<PrivateFolder> make();
    // The same, made in the folder parent.
    static Expected<PrivateFolder> make(const std::string& parent);
    // Removes the folder (see remove).
    ~PrivateFolder() { remove(); }
    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&&) = delete;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // The path of file name inside the folder; the folder keeps this one file in mind for removal.
    std::string keep(const std::string& name);
    // Removes the file kept in the folder and the folder itself; does nothing the second time.
    void remove();

private:
    explicit PrivateFolder(std::string path) : path_(std::move(path)) {}

    std::string path_;
    std::string kept_;
};
