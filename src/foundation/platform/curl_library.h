#pragma once

#include "run_time_library.h"

#include <curl/curl.h>

// The libcurl functions the program calls, from libcurl.so.4 loaded at the first call instead of
// at start: libcurl and its TLS, LDAP, SSH, Kerberos and HTTP/2 libraries (25 of them) take about
// as long to load as Qt's own, and a process pays for them only once it sends a request or a mail.
// The code keeps calling libcurl's own API with its headers: every curl_* function it calls is
// defined in curl_entry_points.cpp and forwards to this table, so nothing links libcurl itself.
// When the library cannot be loaded, each of them fails the way libcurl reports a failed set-up
// (no handle, CURLE_FAILED_INIT, CURLM_BAD_HANDLE).
class CurlLibrary : public RunTimeLibrary {
public:
    // Opens the library file ("libcurl.so.4") and finds every function below.
    explicit CurlLibrary(const char *fileName);

    // The process's libcurl (libcurl.so.4), loaded by the first call from any thread; concurrent
    // first calls wait for that one load.
    static const CurlLibrary &instance();

    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_perform) easy_perform = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_mime_init) mime_init = nullptr;
    decltype(&::curl_mime_free) mime_free = nullptr;
    decltype(&::curl_mime_addpart) mime_addpart = nullptr;
    decltype(&::curl_mime_data) mime_data = nullptr;
    decltype(&::curl_mime_type) mime_type = nullptr;
    decltype(&::curl_mime_encoder) mime_encoder = nullptr;
    decltype(&::curl_mime_filename) mime_filename = nullptr;
    decltype(&::curl_mime_headers) mime_headers = nullptr;
    decltype(&::curl_mime_subparts) mime_subparts = nullptr;
};
