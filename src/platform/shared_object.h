#pragma once

#include <expected>
#include <string>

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
