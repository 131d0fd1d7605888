#pragma once

#include <dlfcn.h>
#include <link.h>

#include <string>

// Where the loader found a library that this process has loaded, or nothing when it has not: a
// test puts a stand-in of that name on the library path of a child process.
inline std::string loadedLibraryPath(const char *fileName)
{
    void *handle = dlopen(fileName, RTLD_LAZY | RTLD_NOLOAD);
    if (!handle)
        return {};
    link_map *map = nullptr;
    const bool found = dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name;
    std::string path = found ? map->l_name : "";
    dlclose(handle);
    return path;
}
