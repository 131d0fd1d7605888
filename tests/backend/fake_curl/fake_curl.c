// A stand-in libcurl.so.4 for tests that put its folder first on a child process's library path.
// It has every function the program looks up (CurlLibrary) and sends nothing. The environment
// variable ZD_FAKE_CURL_FAULT names the step that fails:
//   easy_init         no easy handle
//   multi_init        no multi handle
//   multi_add_handle  the easy handle cannot be added to the multi handle
//   multi_perform     the first call starts the transfer, the next one fails
#include <curl/curl.h>

#include <stdlib.h>
#include <string.h>

static int faultIs(const char *step)
{
    const char *fault = getenv("ZD_FAKE_CURL_FAULT");
    return fault && strcmp(fault, step) == 0;
}

// Handles only need to be distinct and not null: nothing reads through them.
static char easyHandle;
static char multiHandle;
static int performCalls;

CURLcode curl_global_init(long flags) { return CURLE_OK; }
CURL *curl_easy_init(void) { return faultIs("easy_init") ? NULL : (CURL *)&easyHandle; }
void curl_easy_cleanup(CURL *handle) {}
// In parentheses: curl.h may define these names as type-checking macros.
CURLcode(curl_easy_setopt)(CURL *handle, CURLoption option, ...) { return CURLE_OK; }
// Writes nothing, so the caller keeps its defaults.
CURLcode(curl_easy_getinfo)(CURL *handle, CURLINFO info, ...) { return CURLE_UNKNOWN_OPTION; }
CURLcode curl_easy_perform(CURL *handle) { return CURLE_FAILED_INIT; }
const char *curl_easy_strerror(CURLcode code) { return "fake libcurl"; }

CURLM *curl_multi_init(void) { return faultIs("multi_init") ? NULL : (CURLM *)&multiHandle; }
CURLMcode curl_multi_cleanup(CURLM *multi) { return CURLM_OK; }
CURLMcode curl_multi_add_handle(CURLM *multi, CURL *handle)
{
    return faultIs("multi_add_handle") ? CURLM_OUT_OF_MEMORY : CURLM_OK;
}
CURLMcode curl_multi_remove_handle(CURLM *multi, CURL *handle) { return CURLM_OK; }
CURLMcode curl_multi_perform(CURLM *multi, int *running)
{
    *running = 1;
    return faultIs("multi_perform") && ++performCalls > 1 ? CURLM_OUT_OF_MEMORY : CURLM_OK;
}
// Returns at once: there is no socket to wait for.
CURLMcode curl_multi_poll(CURLM *multi, struct curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int *ready)
{
    if (ready)
        *ready = 0;
    return CURLM_OK;
}
CURLMsg *curl_multi_info_read(CURLM *multi, int *queued)
{
    *queued = 0;
    return NULL;
}

struct curl_slist *curl_slist_append(struct curl_slist *list, const char *line) { return NULL; }
void curl_slist_free_all(struct curl_slist *list) {}

curl_mime *curl_mime_init(CURL *handle) { return NULL; }
void curl_mime_free(curl_mime *mime) {}
curl_mimepart *curl_mime_addpart(curl_mime *mime) { return NULL; }
CURLcode curl_mime_data(curl_mimepart *part, const char *data, size_t size) { return CURLE_FAILED_INIT; }
CURLcode curl_mime_type(curl_mimepart *part, const char *type) { return CURLE_FAILED_INIT; }
CURLcode curl_mime_encoder(curl_mimepart *part, const char *encoding) { return CURLE_FAILED_INIT; }
CURLcode curl_mime_filename(curl_mimepart *part, const char *name) { return CURLE_FAILED_INIT; }
CURLcode curl_mime_headers(curl_mimepart *part, struct curl_slist *headers, int takeOwnership)
{
    return CURLE_FAILED_INIT;
}
CURLcode curl_mime_subparts(curl_mimepart *part, curl_mime *subparts) { return CURLE_FAILED_INIT; }
