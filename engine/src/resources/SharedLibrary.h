#pragma once
// A shared library opened at run time instead of linked, for code a run may never need (sound,
// pictures in formats other than PNG): the process does not load and relocate it, and the
// dozens of libraries it pulls in, unless it is used. The build names it (the run-time name of
// the library the installed package links, engine/CMakeLists.txt), not the code. Once open it
// stays open for the life of the process.
#include <string>

namespace engine {

class SharedLibrary {
  public:
    explicit SharedLibrary(const char* runTimeName);

    bool isOpen() const { return handle_ != nullptr; }
    // Why opening or the first failed lookup went wrong; empty while all is well.
    const std::string& error() const { return error_; }

    // Puts the function `name` into `out`; false, with error() naming it, when it is missing.
    template <typename Function>
    bool find(const char* name, Function& out) {
        out = reinterpret_cast<Function>(symbol(name));
        if (!out && error_.empty())
            error_ = name_ + " has no " + name;
        return out != nullptr;
    }

  private:
    void* symbol(const char* name) const;

    void* handle_ = nullptr;
    std::string name_;
    std::string error_;
};

}  // namespace engine
