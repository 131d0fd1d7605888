#pragma once

#include <QString>

#include <cstdio>

// A shared library opened while the program runs instead of when it starts, as the base of a
// table of its functions: the subclass looks each one up by name in its constructor. The first
// that is missing ends the lookups and errorString() names it. Plain dlopen, no Qt object, so
// that any thread may load one, also before the application object exists. The library stays
// loaded for the rest of the process.
class RunTimeLibrary {
public:
    // Loaded, and every function looked up found.
    bool isLoaded() const { return m_error.isEmpty(); }
    const QString &errorString() const { return m_error; }

protected:
    // A file name without a folder ("libcurl.so.4"), found where the system finds the libraries
    // a program is linked with; a path is refused.
    explicit RunTimeLibrary(const char *fileName);

    // Points `function` at the library's function of that name; null once anything failed.
    template <class Function>
    void resolve(Function &function, const char *symbol)
    {
        function = reinterpret_cast<Function>(find(symbol));
    }

    // The process's one Table, made from `fileName` by the first call from any thread;
    // concurrent first calls wait for that one. Never destroyed, so that what is cleaned up
    // while the process ends still reaches the library. A failed load is reported once on the
    // error stream, with what it means for the program.
    template <class Table>
    static const Table &processWide(const char *fileName, const char *consequence)
    {
        static const Table *const table = [&] {
            auto *loaded = new Table(fileName);
            if (!loaded->isLoaded())
                std::fprintf(stderr, "%s could not be loaded, %s: %s\n", fileName, consequence,
                             loaded->errorString().toLocal8Bit().constData());
            return loaded;
        }();
        return *table;
    }

private:
    void *find(const char *symbol);

    QString m_fileName;
    void *m_handle = nullptr;
    QString m_error;
};

// Calls a function of the process's table (Library::instance()), or gives `failure` when the
// library could not be loaded: what the forwarding functions of a run-time library are made of.
template <class Library, class Function, class Failure, class... Arguments>
auto callLoaded(Function Library::*function, Failure failure, Arguments... arguments)
{
    const Library &library = Library::instance();
    return library.isLoaded() ? (library.*function)(arguments...) : failure;
}

// The same for a function without a result: nothing happens without the library.
template <class Library, class Function, class... Arguments>
void callIfLoaded(Function Library::*function, Arguments... arguments)
{
    const Library &library = Library::instance();
    if (library.isLoaded())
        (library.*function)(arguments...);
}
