/*
 * Binds the libzip functions that the archive code calls, each looked up by its exported name when
 * the library is loaded, and hands every caller the one instance made for libzip.so.4.
 */
#include "spreadsheet/zip_library.h"

ZipLibrary::ZipLibrary(const char *fileName) : RunTimeLibrary(fileName)
{
    resolve(error_init, "zip_error_init");
    resolve(error_fini, "zip_error_fini");
    resolve(error_strerror, "zip_error_strerror");
    resolve(source_buffer_create, "zip_source_buffer_create");
    resolve(source_free, "zip_source_free");
    resolve(open_from_source, "zip_open_from_source");
    resolve(discard, "zip_discard");
    resolve(strerror, "zip_strerror");
    resolve(name_locate, "zip_name_locate");
    resolve(stat_init, "zip_stat_init");
    resolve(stat_index, "zip_stat_index");
    resolve(fopen_index, "zip_fopen_index");
    resolve(fread, "zip_fread");
    resolve(fclose, "zip_fclose");
    resolve(file_strerror, "zip_file_strerror");
}

const ZipLibrary &ZipLibrary::instance()
{
    return processWide<ZipLibrary>("libzip.so.4", "so no xlsx, xlsm or ods file can be read");
}
