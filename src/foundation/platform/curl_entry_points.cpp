// libcurl's functions as the program calls them. Each forwards to the library loaded on first use
// (CurlLibrary); when it cannot be loaded, each fails the way libcurl reports a failed set-up.
#include "curl_library.h"

#include <cstdarg>

// curl_easy_setopt and curl_easy_getinfo keep libcurl's own declarations, whose last parameter
// before "..." is an enum. clang warns that such a parameter may undergo promotion; va_start finds
// the variable arguments after it all the same on the platforms built here.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wvarargs"
#endif

extern "C" {

CURLcode curl_global_init(long flags)
{
    return callLoaded(&CurlLibrary::global_init, CURLE_FAILED_INIT, flags);
}

CURL *curl_easy_init(void)
{
    return callLoaded(&CurlLibrary::easy_init, nullptr);
}

void curl_easy_cleanup(CURL *handle)
{
    callIfLoaded(&CurlLibrary::easy_cleanup, handle);
}

// The option's number says the type of its one argument, as libcurl itself reads it.
CURLcode(curl_easy_setopt)(CURL *handle, CURLoption option, ...)
{
    const CurlLibrary &curl = CurlLibrary::instance();
    if (!curl.isLoaded())
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode code;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        code = curl.easy_setopt(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        code = curl.easy_setopt(handle, option, va_arg(arguments, void *));
    else if (option < CURLOPTTYPE_OFF_T)
        code = curl.easy_setopt(handle, option, va_arg(arguments, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        code = curl.easy_setopt(handle, option, va_arg(arguments, curl_off_t));
    else
        code = curl.easy_setopt(handle, option, va_arg(arguments, void *));
    va_end(arguments);
    return code;
}

// Every item is read through a pointer to where libcurl writes it.
CURLcode(curl_easy_getinfo)(CURL *handle, CURLINFO info, ...)
{
    const CurlLibrary &curl = CurlLibrary::instance();
    if (!curl.isLoaded())
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode code = curl.easy_getinfo(handle, info, va_arg(arguments, void *));
    va_end(arguments);
    return code;
}

CURLcode curl_easy_perform(CURL *handle)
{
    return callLoaded(&CurlLibrary::easy_perform, CURLE_FAILED_INIT, handle);
}

const char *curl_easy_strerror(CURLcode code)
{
    return callLoaded(&CurlLibrary::easy_strerror, "libcurl could not be loaded", code);
}

CURLM *curl_multi_init(void)
{
    return callLoaded(&CurlLibrary::multi_init, nullptr);
}

CURLMcode curl_multi_cleanup(CURLM *multi)
{
    return callLoaded(&CurlLibrary::multi_cleanup, CURLM_BAD_HANDLE, multi);
}

CURLMcode curl_multi_add_handle(CURLM *multi, CURL *handle)
{
    return callLoaded(&CurlLibrary::multi_add_handle, CURLM_BAD_HANDLE, multi, handle);
}

CURLMcode curl_multi_remove_handle(CURLM *multi, CURL *handle)
{
    return callLoaded(&CurlLibrary::multi_remove_handle, CURLM_BAD_HANDLE, multi, handle);
}

CURLMcode curl_multi_perform(CURLM *multi, int *running)
{
    return callLoaded(&CurlLibrary::multi_perform, CURLM_BAD_HANDLE, multi, running);
}

CURLMcode curl_multi_poll(CURLM *multi, struct curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int *ready)
{
    return callLoaded(&CurlLibrary::multi_poll, CURLM_BAD_HANDLE, multi, extra, extraCount, timeoutMs, ready);
}

CURLMsg *curl_multi_info_read(CURLM *multi, int *queued)
{
    return callLoaded(&CurlLibrary::multi_info_read, nullptr, multi, queued);
}

struct curl_slist *curl_slist_append(struct curl_slist *list, const char *line)
{
    return callLoaded(&CurlLibrary::slist_append, nullptr, list, line);
}

void curl_slist_free_all(struct curl_slist *list)
{
    callIfLoaded(&CurlLibrary::slist_free_all, list);
}

curl_mime *curl_mime_init(CURL *handle)
{
    return callLoaded(&CurlLibrary::mime_init, nullptr, handle);
}

void curl_mime_free(curl_mime *mime)
{
    callIfLoaded(&CurlLibrary::mime_free, mime);
}

curl_mimepart *curl_mime_addpart(curl_mime *mime)
{
    return callLoaded(&CurlLibrary::mime_addpart, nullptr, mime);
}

CURLcode curl_mime_data(curl_mimepart *part, const char *data, size_t size)
{
    return callLoaded(&CurlLibrary::mime_data, CURLE_FAILED_INIT, part, data, size);
}

CURLcode curl_mime_type(curl_mimepart *part, const char *type)
{
    return callLoaded(&CurlLibrary::mime_type, CURLE_FAILED_INIT, part, type);
}

CURLcode curl_mime_encoder(curl_mimepart *part, const char *encoding)
{
    return callLoaded(&CurlLibrary::mime_encoder, CURLE_FAILED_INIT, part, encoding);
}

CURLcode curl_mime_filename(curl_mimepart *part, const char *name)
{
    return callLoaded(&CurlLibrary::mime_filename, CURLE_FAILED_INIT, part, name);
}

CURLcode curl_mime_headers(curl_mimepart *part, struct curl_slist *headers, int takeOwnership)
{
    return callLoaded(&CurlLibrary::mime_headers, CURLE_FAILED_INIT, part, headers, takeOwnership);
}

CURLcode curl_mime_subparts(curl_mimepart *part, curl_mime *subparts)
{
    return callLoaded(&CurlLibrary::mime_subparts, CURLE_FAILED_INIT, part, subparts);
}

}  // extern "C"
