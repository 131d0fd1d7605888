/*
 * Builds the table of libcurl functions by looking each up by name, and hands out the one
 * process-wide table.
 */
#include "curl_library.h"

// find() returns null once an error is recorded, so after the first missing name that pointer and
// every later one stay null and isLoaded() is false.
CurlLibrary::CurlLibrary(const char *fileName) : RunTimeLibrary(fileName)
{
    resolve(global_init, "curl_global_init");
    resolve(easy_init, "curl_easy_init");
    resolve(easy_cleanup, "curl_easy_cleanup");
    resolve(easy_setopt, "curl_easy_setopt");
    resolve(easy_getinfo, "curl_easy_getinfo");
    resolve(easy_perform, "curl_easy_perform");
    resolve(easy_strerror, "curl_easy_strerror");
    resolve(multi_init, "curl_multi_init");
    resolve(multi_cleanup, "curl_multi_cleanup");
    resolve(multi_add_handle, "curl_multi_add_handle");
    resolve(multi_remove_handle, "curl_multi_remove_handle");
    resolve(multi_perform, "curl_multi_perform");
    resolve(multi_poll, "curl_multi_poll");
    resolve(multi_info_read, "curl_multi_info_read");
    resolve(slist_append, "curl_slist_append");
    resolve(slist_free_all, "curl_slist_free_all");
    resolve(mime_init, "curl_mime_init");
    resolve(mime_free, "curl_mime_free");
    resolve(mime_addpart, "curl_mime_addpart");
    resolve(mime_data, "curl_mime_data");
    resolve(mime_type, "curl_mime_type");
    resolve(mime_encoder, "curl_mime_encoder");
    resolve(mime_filename, "curl_mime_filename");
    resolve(mime_headers, "curl_mime_headers");
    resolve(mime_subparts, "curl_mime_subparts");
}

// A failed load is not thrown: the table is returned all the same, and callers check isLoaded()
// first, as callLoaded does.
const CurlLibrary &CurlLibrary::instance()
{
    return processWide<CurlLibrary>("libcurl.so.4", "so no request or mail can be sent");
}
