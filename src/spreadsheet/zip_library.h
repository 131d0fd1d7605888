#pragma once

#include "foundation/platform/run_time_library.h"

#include <zip.h>

// The libzip functions the workbook readers call, from libzip.so.4 loaded when the first workbook
// is opened instead of at start: libzip brings OpenSSL's libcrypto (for encrypted entries, which
// the readers refuse anyway), whose loading and binding every start would otherwise pay for, also
// one that only reads a csv file or never reads a file at all. The readers call through this
// table (ZipArchive, ZipEntryStream); nothing else of the program uses libzip.
class ZipLibrary : public RunTimeLibrary {
public:
    // Opens the library file ("libzip.so.4") and finds every function below.
    explicit ZipLibrary(const char *fileName);

    // The process's libzip (libzip.so.4), loaded by the first call from any thread; concurrent
    // first calls wait for that one load.
    static const ZipLibrary &instance();

    decltype(&::zip_error_init) error_init = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    decltype(&::zip_error_strerror) error_strerror = nullptr;
    decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&::zip_source_free) source_free = nullptr;
    decltype(&::zip_open_from_source) open_from_source = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_strerror) strerror = nullptr;
    decltype(&::zip_name_locate) name_locate = nullptr;
    decltype(&::zip_stat_init) stat_init = nullptr;
    decltype(&::zip_stat_index) stat_index = nullptr;
    decltype(&::zip_fopen_index) fopen_index = nullptr;
    decltype(&::zip_fread) fread = nullptr;
    decltype(&::zip_fclose) fclose = nullptr;
    decltype(&::zip_file_strerror) file_strerror = nullptr;
};
