#pragma once
#include <dlfcn.h>

#include <string>

// Libraries the program opens itself when it first needs them, rather than being linked with them:
// a start that never uses one does not pay for loading it and the libraries it brings. An opened
// library stays loaded for the run.
namespace SharedLibrary {
// The library, or null with `why` saying why it cannot be opened.
inline void* Open(const std::string& name, std::string& why) {
    void* library = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) why = dlerror();
    return library;
}

// Points `f` at the library's function `name`; false, with `why` naming it, when it has none.
template <class F>
bool Find(void* library, const char* name, F& f, std::string& why) {
    f = reinterpret_cast<F>(dlsym(library, name));
    if (!f) why = std::string("it has no ") + name;
    return f != nullptr;
}
}  // namespace SharedLibrary
