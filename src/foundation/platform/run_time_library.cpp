#include "run_time_library.h"

#include <dlfcn.h>

#include <cstring>

RunTimeLibrary::RunTimeLibrary(const char *fileName) : m_fileName(QString::fromLocal8Bit(fileName))
{
    // A bare file name only, so the system's own search for libraries finds it, as it finds the
    // libraries the program is linked with: a name with a slash is a path that dlopen would open
    // as it stands, relative to whatever folder the process runs in.
    if (std::strchr(fileName, '/') || !*fileName) {
        m_error = m_fileName + QStringLiteral(": not a library file name");
        return;
    }
    // Local: the library's names stay out of the lookups of everything loaded later.
    m_handle = dlopen(fileName, RTLD_LAZY | RTLD_LOCAL);
    if (!m_handle)
        m_error = QString::fromLocal8Bit(dlerror());
}

void *RunTimeLibrary::find(const char *symbol)
{
    if (!isLoaded())
        return nullptr;
    void *function = dlsym(m_handle, symbol);
    if (!function)
        m_error = m_fileName + QStringLiteral(": no function ") + QString::fromLatin1(symbol);
    return function;
}
