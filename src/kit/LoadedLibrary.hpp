// A library loaded on first use, so that a start that never needs it does not load and
// relocate it (and the libraries behind it).
#pragma once

#include <dlfcn.h>

#include <initializer_list>

namespace kit {

// The first of the names this computer has, loaded until the caller closes it (dlclose: the
// sound and the database libraries are kept for good, as a thread may still be inside one
// while the program ends); null when none is there.
inline void* loadLibrary(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (void* library = ::dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
    return nullptr;
}

// Points function at the library's symbol of that name; false when there is none.
template <typename Function>
bool lookUp(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

}
