#include "platform/shared_object.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/line_edit/line_edit_module.h"
#include "support/temporary_folder.h"

namespace {

constexpr int kFlags = RTLD_NOW | RTLD_LOCAL;

// The bytes of a built module, to make good and broken copies of.
std::string moduleBytes() {
    std::ifstream in(CASSFOLD_LINE_EDIT_MODULE, std::ios::binary);
    // A module that can't be opened gives an empty string; the size check in the refusal test
    // stops there, before loadedEnd would read past the end.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Where the last loadable segment of the ELF file bytes ends.
std::size_t loadedEnd(const std::string& bytes) {
    // Copied out, as the string's bytes need not be aligned for these structures. Nothing is
    // checked against the size, so bytes must be a whole 64-bit ELF file.
    Elf64_Ehdr header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    std::size_t end = 0;
    for (std::size_t i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        std::memcpy(&segment, bytes.data() + header.e_phoff + i * sizeof segment, sizeof segment);
        // p_filesz counts only what the file holds; p_memsz may add zeroed memory that is not in
        // it. A segment at offset 0x2000 with 0x300 bytes in the file and 0x900 in memory ends at
        // 0x2300.
        if (segment.p_type == PT_LOAD) end = std::max<std::size_t>(end, segment.p_offset + segment.p_filesz);
    }
    return end;
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // anything opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

using LoadableModuleTest = TemporaryFolderTest;

TEST_F(LoadableModuleTest, LoadsTheFirstModuleThereIs) {
    const std::string good = path("good.so");
    writeBytes(good, moduleBytes());
    const OpenedModule opened = openModule({path("missing.so"), good}, kFlags);
    ASSERT_EQ(opened.result, ModuleLoad::loaded) << opened.reason;
    EXPECT_EQ(opened.path, good);
    // A symbol found through the handle shows that the module is really mapped, not just reported
    // as loaded.
    EXPECT_NE(::dlsym(opened.handle, kLineEditSymbol), nullptr);
    ::dlclose(opened.handle);

    EXPECT_EQ(openModule({path("missing.so"), path("also-missing.so")}, kFlags).result, ModuleLoad::missing);
    EXPECT_EQ(openModule({}, kFlags).result, ModuleLoad::missing);
}

// Each of these once ended the run with SIGBUS or blocked it for ever; now
// each is one reason, and the search stops at it.
// The loader knows a module by the name it was loaded under; a second
// module, loaded after the first, is still itself and not the first again.
TEST_F(LoadableModuleTest, ModulesLoadedOneAfterTheOtherAreEachThemselves) {
    const std::string lineEdit = path("line-edit.so");
    writeBytes(lineEdit, moduleBytes());
    const OpenedModule first = openModule({lineEdit}, kFlags | RTLD_NODELETE);
    ASSERT_EQ(first.result, ModuleLoad::loaded) << first.reason;
    const OpenedModule second = openModule({std::filesystem::canonical("/lib/x86_64-linux-gnu/libm.so.6").string()},
                                           kFlags | RTLD_NODELETE);
    ASSERT_EQ(second.result, ModuleLoad::loaded) << second.reason;
    EXPECT_NE(second.handle, first.handle);
    EXPECT_NE(::dlsym(second.handle, "cos"), nullptr);
    EXPECT_NE(::dlsym(first.handle, kLineEditSymbol), nullptr);
}

// Each of these once ended the run with SIGBUS or blocked it for ever; now
// each is one reason, and the search stops at it.
TEST_F(LoadableModuleTest, RefusesWhatCannotBeLoadedSafely) {
    const std::string bytes = moduleBytes();
    ASSERT_GT(bytes.size(), 4096u);
    struct Case {
        const char* name;
        std::string reason;
    };
    writeBytes(path("truncated.so"), bytes.substr(0, bytes.size() / 2));
    // Cut one byte short of its last loadable segment, without its section
    // header table (whose offset is zeroed), so that only the segments tell.
    std::string withoutSections = bytes.substr(0, loadedEnd(bytes) - 1);
    // Overwrites the field with as many zero bytes as it holds, so nothing behind it moves and the
    // other offsets stay true.
    withoutSections.replace(offsetof(Elf64_Ehdr, e_shoff), sizeof(Elf64_Off), sizeof(Elf64_Off), '\0');
    writeBytes(path("segments-cut.so"), withoutSections);
    // 256 bytes hold the 64-byte ELF header and at most three whole program headers of 56 bytes
    // behind it, fewer than the module has.
    writeBytes(path("headers-only.so"), bytes.substr(0, 256));
    writeBytes(path("empty.so"), "");
    // Longer than an ELF header, so it gets past the length check and is refused for its contents.
    writeBytes(path("text.so"), "not a shared object, but long enough to hold an ELF header's sixty-four bytes\n");
    // Nobody writes to this FIFO, so a plain blocking open for reading would never return.
    ASSERT_EQ(::mkfifo(path("fifo.so").c_str(), 0600), 0);
    std::filesystem::create_directory(path("folder.so"));
    const std::vector<Case> cases = {
        {"truncated.so", "cut short: its section headers are missing"},
        {"segments-cut.so", "cut short: a segment lies past its end"},
        {"headers-only.so", "cut short: its program headers are missing"},
        {"empty.so", "too short to be a shared object"},
        {"text.so", "not a 64-bit shared object"},
        {"fifo.so", "not a regular file"},
        {"folder.so", "not a regular file"},
    };
    const std::string good = path("good.so");
    writeBytes(good, bytes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the good module second, a search that went on would return loaded and the wrong
        // path.
        const OpenedModule opened = openModule({path(c.name), good}, kFlags);
        EXPECT_EQ(opened.result, ModuleLoad::unusable);
        EXPECT_EQ(opened.path, path(c.name));
        EXPECT_EQ(opened.reason, c.reason);
        EXPECT_EQ(opened.handle, nullptr);
    }
}

TEST_F(LoadableModuleTest, PlacesAreBesideTheProgramThenInItsInstalledFolder) {
    const std::vector<std::string> places = modulePlaces("x.so");
    ASSERT_EQ(places.size(), 2u);
    const std::string folder = std::filesystem::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(places[0], folder + "/x.so");
    // rfind from position 0 compared with 0 is a test for a prefix. For a program in /a/bin the
    // first place is /a/bin/x.so and the second must begin with /a.
    EXPECT_EQ(places[1].rfind(std::filesystem::path(folder).parent_path().string(), 0), 0u) << places[1];
    EXPECT_EQ(listOfPlaces({"a", "b", "c"}), "a, b or c");
}

}  // namespace
