#pragma once
// Shared objects loaded at run time, and the modules found beside the program or where it is installed.

#include <expected>
#include <string>
#include <vector>

// A shared object loaded while the program runs (dlopen): every symbol it
// needs is resolved at once, so one built against another library version
// fails at loading and not halfway through its work; its own symbols stay
// its own; its code stays mapped after it is let go, since libraries such as
// libcups leave per-thread destructors behind that must still be there at exit.
class SharedObject {
public:
    // Loads the shared object at path once it is known to be a whole one (see
    // openModule); the reason, naming the file, otherwise.
    static std::expected<SharedObject, std::string> load(const std::string& path);
    // Lets go of the object; its code stays mapped.
    ~SharedObject();
    SharedObject(SharedObject&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    SharedObject& operator=(SharedObject&&) = delete;
    SharedObject(const SharedObject&) = delete;
    SharedObject& operator=(const SharedObject&) = delete;

    // The address of the symbol called name, or nullptr when the object has none.
    void* symbol(const char* name) const;

private:
    explicit SharedObject(void* handle) : handle_(handle) {}

    void* handle_;
};

// How looking for a loadable module went.
enum class ModuleLoad {
    loaded,    // the handle is open
    missing,   // no file at any of the places
    unusable,  // a file is there but cannot be loaded; the reason says why
};

// A loadable module found and opened, or why not.
struct OpenedModule {
    ModuleLoad result = ModuleLoad::missing;
    void* handle = nullptr;  // dlopen's handle when loaded
    std::string path;        // the file it came from, or that is unusable
    std::string reason;      // one line for unusable
};

// The places a module file called fileName is looked for, in order: next to
// the program, then in the program's installed module folder (relative to
// the program's own folder, so a moved installation finds its own). Empty
// when the system does not say where the program is.
std::vector<std::string> modulePlaces(const std::string& fileName);

// Opens the first of paths that exists. The file is opened without blocking
// (a FIFO in its place cannot stall the run) and must be a regular file of
// a sane size whose ELF headers and loadable segments lie within it (a
// truncated file would fault when mapped); only then is it loaded with
// flags, through the descriptor already checked. A path that does not exist
// moves on to the next; anything else there that cannot be loaded ends the
// search as unusable.
OpenedModule openModule(const std::vector<std::string>& paths, int flags);

// "a", "a or b", "a, b or c": places for a message.
std::string listOfPlaces(const std::vector<std::string>& paths);
