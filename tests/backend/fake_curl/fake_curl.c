// A stand-in libcurl.so.4 for tests that put its folder first on a child process's library path.
// It has every function the program looks up (CurlLibrary). On its own it sends nothing; with
// ZD_FAKE_CURL_RELAY naming the real libcurl by its absolute path, every call goes on to that
// library, so that requests really happen, except the step that fails. The environment variable
// ZD_FAKE_CURL_FAULT names that step:
//   easy_init         no easy handle
//   multi_init        no multi handle
//   multi_add_handle  the easy handle cannot be added to the multi handle
//   multi_perform     the first call starts the transfer, the next one fails
//   done_message      the transfer's done message says CURLE_OUT_OF_MEMORY, or the code that
//                     ZD_FAKE_CURL_DONE_CODE gives; when relayed, after the transfer really took
//                     place. With ZD_FAKE_CURL_FAULT_BODY set, only transfers whose POST body
//                     contains that text.
#define _GNU_SOURCE  // memmem
#include <curl/curl.h>

#include <dlfcn.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int faultIs(const char *step)
{
    const char *fault = getenv("ZD_FAKE_CURL_FAULT");
    return fault && strcmp(fault, step) == 0;
}

// The real library's functions when relaying, else all null.
static struct {
    CURLcode (*global_init)(long);
    CURL *(*easy_init)(void);
    void (*easy_cleanup)(CURL *);
    CURLcode (*easy_setopt)(CURL *, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL *, CURLINFO, ...);
    CURLcode (*easy_perform)(CURL *);
    const char *(*easy_strerror)(CURLcode);
    CURLM *(*multi_init)(void);
    CURLMcode (*multi_cleanup)(CURLM *);
    CURLMcode (*multi_add_handle)(CURLM *, CURL *);
    CURLMcode (*multi_remove_handle)(CURLM *, CURL *);
    CURLMcode (*multi_perform)(CURLM *, int *);
    CURLMcode (*multi_poll)(CURLM *, struct curl_waitfd[], unsigned int, int, int *);
    CURLMsg *(*multi_info_read)(CURLM *, int *);
    struct curl_slist *(*slist_append)(struct curl_slist *, const char *);
    void (*slist_free_all)(struct curl_slist *);
    curl_mime *(*mime_init)(CURL *);
    void (*mime_free)(curl_mime *);
    curl_mimepart *(*mime_addpart)(curl_mime *);
    CURLcode (*mime_data)(curl_mimepart *, const char *, size_t);
    CURLcode (*mime_type)(curl_mimepart *, const char *);
    CURLcode (*mime_encoder)(curl_mimepart *, const char *);
    CURLcode (*mime_filename)(curl_mimepart *, const char *);
    CURLcode (*mime_headers)(curl_mimepart *, struct curl_slist *, int);
    CURLcode (*mime_subparts)(curl_mimepart *, curl_mime *);
} real;
static int relaying;
static pthread_once_t relayOnce = PTHREAD_ONCE_INIT;

static void failRelay(const char *what, const char *detail)
{
    fprintf(stderr, "fake libcurl: %s: %s\n", what, detail);
    abort();
}

static void *realFunction(void *library, void *global, const char *name)
{
    // libcurl calls its own public functions through its symbol table (curl_easy_perform calls
    // curl_multi_perform, and so on). The loader binds those calls to the first definition in the
    // process's global scope, so a definition there (this stand-in loaded globally, an exporting
    // program, a preload) would catch libcurl's calls to itself. RTLD_DEEPBIND would avoid that,
    // but the sanitizers' runtime refuses it.
    if (dlsym(global, name))
        failRelay("the process's global scope defines", name);
    void *function = dlsym(library, name);
    if (!function)
        failRelay("the real libcurl has no", name);
    return function;
}

static void openRelay(void)
{
    const char *path = getenv("ZD_FAKE_CURL_RELAY");
    if (!path || !*path)
        return;
    if (path[0] != '/')
        failRelay("ZD_FAKE_CURL_RELAY is not an absolute path", path);  // by name, it would find this stand-in
    void *library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        failRelay("cannot load the real libcurl", dlerror());
    void *global = dlopen(NULL, RTLD_NOW);
#define RELAY(name) *(void **)&real.name = realFunction(library, global, "curl_" #name)
    RELAY(global_init);
    RELAY(easy_init);
    RELAY(easy_cleanup);
    RELAY(easy_setopt);
    RELAY(easy_getinfo);
    RELAY(easy_perform);
    RELAY(easy_strerror);
    RELAY(multi_init);
    RELAY(multi_cleanup);
    RELAY(multi_add_handle);
    RELAY(multi_remove_handle);
    RELAY(multi_perform);
    RELAY(multi_poll);
    RELAY(multi_info_read);
    RELAY(slist_append);
    RELAY(slist_free_all);
    RELAY(mime_init);
    RELAY(mime_free);
    RELAY(mime_addpart);
    RELAY(mime_data);
    RELAY(mime_type);
    RELAY(mime_encoder);
    RELAY(mime_filename);
    RELAY(mime_headers);
    RELAY(mime_subparts);
#undef RELAY
    relaying = 1;
}

static int relay(void)
{
    pthread_once(&relayOnce, openRelay);
    return relaying;
}

// What the done_message fault needs to know of each easy handle: the POST body it was last given
// and whether its transfer under way is the one to fail.
struct HandleState {
    CURL *easy;
    const char *body;
    curl_off_t bodySize;  // -1: up to the first zero byte
    int failDone;
};
static struct HandleState handles[32];
static pthread_mutex_t handlesLock = PTHREAD_MUTEX_INITIALIZER;

// The handle's entry, made if `make` and missing; called with handlesLock held.
static struct HandleState *stateOf(CURL *easy, int make)
{
    struct HandleState *unused = NULL;
    for (size_t i = 0; i < sizeof handles / sizeof *handles; ++i) {
        if (handles[i].easy == easy)
            return &handles[i];
        if (!handles[i].easy && !unused)
            unused = &handles[i];
    }
    if (!make)
        return NULL;
    if (!unused)
        failRelay("too many easy handles", "raise the size of the table");
    *unused = (struct HandleState){easy, NULL, -1, 0};
    return unused;
}

static void noteOption(CURL *easy, CURLoption option, const void *pointer, curl_off_t size)
{
    if ((option != CURLOPT_POSTFIELDS && option != CURLOPT_POSTFIELDSIZE && option != CURLOPT_POSTFIELDSIZE_LARGE
         && option != CURLOPT_HTTPGET)
        || !faultIs("done_message"))
        return;
    pthread_mutex_lock(&handlesLock);
    struct HandleState *state = stateOf(easy, 1);
    if (option == CURLOPT_POSTFIELDS)
        state->body = pointer;
    else if (option == CURLOPT_HTTPGET)
        state->body = NULL;
    else
        state->bodySize = size;
    pthread_mutex_unlock(&handlesLock);
}

// Decides, as the transfer begins, whether its done message fails.
static void noteTransferStart(CURL *easy)
{
    if (!faultIs("done_message"))
        return;
    const char *text = getenv("ZD_FAKE_CURL_FAULT_BODY");
    pthread_mutex_lock(&handlesLock);
    struct HandleState *state = stateOf(easy, 1);
    if (!text) {
        state->failDone = 1;
    } else {
        const size_t size = state->bodySize >= 0 ? (size_t)state->bodySize : state->body ? strlen(state->body) : 0;
        state->failDone = state->body && memmem(state->body, size, text, strlen(text)) != NULL;
    }
    pthread_mutex_unlock(&handlesLock);
}

// Whether the transfer of `easy` ends with the failed done message; asks once per transfer.
static int takeFailDone(CURL *easy)
{
    pthread_mutex_lock(&handlesLock);
    struct HandleState *state = stateOf(easy, 0);
    const int fail = state && state->failDone;
    if (state)
        state->failDone = 0;
    pthread_mutex_unlock(&handlesLock);
    return fail;
}

// Handles only need to be distinct and not null: nothing reads through them.
static char easyHandle;
static char multiHandle;
static int performCalls;

CURLcode curl_global_init(long flags) { return relay() ? real.global_init(flags) : CURLE_OK; }
CURL *curl_easy_init(void)
{
    if (faultIs("easy_init"))
        return NULL;
    return relay() ? real.easy_init() : (CURL *)&easyHandle;
}
void curl_easy_cleanup(CURL *handle)
{
    pthread_mutex_lock(&handlesLock);
    struct HandleState *state = stateOf(handle, 0);
    if (state)
        state->easy = NULL;
    pthread_mutex_unlock(&handlesLock);
    if (relay())
        real.easy_cleanup(handle);
}
// In parentheses: curl.h may define these names as type-checking macros. The option's number says
// the type of its one argument, as libcurl itself reads it.
CURLcode(curl_easy_setopt)(CURL *handle, CURLoption option, ...)
{
    va_list arguments;
    va_start(arguments, option);
    CURLcode code = CURLE_OK;
    if (option < CURLOPTTYPE_OBJECTPOINT) {
        const long value = va_arg(arguments, long);
        noteOption(handle, option, NULL, value);
        if (relay())
            code = real.easy_setopt(handle, option, value);
    } else if (option < CURLOPTTYPE_FUNCTIONPOINT || option >= CURLOPTTYPE_BLOB) {
        void *value = va_arg(arguments, void *);
        noteOption(handle, option, value, 0);
        if (relay())
            code = real.easy_setopt(handle, option, value);
    } else if (option < CURLOPTTYPE_OFF_T) {
        void (*value)(void) = va_arg(arguments, void (*)(void));
        if (relay())
            code = real.easy_setopt(handle, option, value);
    } else {
        const curl_off_t value = va_arg(arguments, curl_off_t);
        noteOption(handle, option, NULL, value);
        if (relay())
            code = real.easy_setopt(handle, option, value);
    }
    va_end(arguments);
    return code;
}
// Without the real library it writes nothing, so the caller keeps its defaults.
CURLcode(curl_easy_getinfo)(CURL *handle, CURLINFO info, ...)
{
    if (!relay())
        return CURLE_UNKNOWN_OPTION;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode code = real.easy_getinfo(handle, info, va_arg(arguments, void *));
    va_end(arguments);
    return code;
}
CURLcode curl_easy_perform(CURL *handle) { return relay() ? real.easy_perform(handle) : CURLE_FAILED_INIT; }
const char *curl_easy_strerror(CURLcode code) { return relay() ? real.easy_strerror(code) : "fake libcurl"; }

CURLM *curl_multi_init(void)
{
    if (faultIs("multi_init"))
        return NULL;
    return relay() ? real.multi_init() : (CURLM *)&multiHandle;
}
CURLMcode curl_multi_cleanup(CURLM *multi) { return relay() ? real.multi_cleanup(multi) : CURLM_OK; }
CURLMcode curl_multi_add_handle(CURLM *multi, CURL *handle)
{
    if (faultIs("multi_add_handle"))
        return CURLM_OUT_OF_MEMORY;
    noteTransferStart(handle);
    return relay() ? real.multi_add_handle(multi, handle) : CURLM_OK;
}
CURLMcode curl_multi_remove_handle(CURLM *multi, CURL *handle)
{
    return relay() ? real.multi_remove_handle(multi, handle) : CURLM_OK;
}
CURLMcode curl_multi_perform(CURLM *multi, int *running)
{
    if (faultIs("multi_perform") && ++performCalls > 1)
        return CURLM_OUT_OF_MEMORY;
    if (relay())
        return real.multi_perform(multi, running);
    *running = 1;
    return CURLM_OK;
}
// Without the real library it returns at once: there is no socket to wait for.
CURLMcode curl_multi_poll(CURLM *multi, struct curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int *ready)
{
    if (relay())
        return real.multi_poll(multi, extra, extraCount, timeoutMs, ready);
    if (ready)
        *ready = 0;
    return CURLM_OK;
}
static CURLcode doneCode(void)
{
    const char *code = getenv("ZD_FAKE_CURL_DONE_CODE");
    return code ? (CURLcode)atoi(code) : CURLE_OUT_OF_MEMORY;
}

// A done message is valid until the next call for the same multi handle; so is the altered copy.
static __thread CURLMsg alteredMessage;
CURLMsg *curl_multi_info_read(CURLM *multi, int *queued)
{
    if (!relay()) {
        *queued = 0;
        if (!takeFailDone((CURL *)&easyHandle))
            return NULL;
        alteredMessage = (CURLMsg){.msg = CURLMSG_DONE, .easy_handle = (CURL *)&easyHandle};
        alteredMessage.data.result = doneCode();
        return &alteredMessage;
    }
    CURLMsg *message = real.multi_info_read(multi, queued);
    if (!message || message->msg != CURLMSG_DONE || !takeFailDone(message->easy_handle))
        return message;
    alteredMessage = *message;
    alteredMessage.data.result = doneCode();
    return &alteredMessage;
}

struct curl_slist *curl_slist_append(struct curl_slist *list, const char *line)
{
    return relay() ? real.slist_append(list, line) : NULL;
}
void curl_slist_free_all(struct curl_slist *list)
{
    if (relay())
        real.slist_free_all(list);
}

curl_mime *curl_mime_init(CURL *handle) { return relay() ? real.mime_init(handle) : NULL; }
void curl_mime_free(curl_mime *mime)
{
    if (relay())
        real.mime_free(mime);
}
curl_mimepart *curl_mime_addpart(curl_mime *mime) { return relay() ? real.mime_addpart(mime) : NULL; }
CURLcode curl_mime_data(curl_mimepart *part, const char *data, size_t size)
{
    return relay() ? real.mime_data(part, data, size) : CURLE_FAILED_INIT;
}
CURLcode curl_mime_type(curl_mimepart *part, const char *type)
{
    return relay() ? real.mime_type(part, type) : CURLE_FAILED_INIT;
}
CURLcode curl_mime_encoder(curl_mimepart *part, const char *encoding)
{
    return relay() ? real.mime_encoder(part, encoding) : CURLE_FAILED_INIT;
}
CURLcode curl_mime_filename(curl_mimepart *part, const char *name)
{
    return relay() ? real.mime_filename(part, name) : CURLE_FAILED_INIT;
}
CURLcode curl_mime_headers(curl_mimepart *part, struct curl_slist *headers, int takeOwnership)
{
    return relay() ? real.mime_headers(part, headers, takeOwnership) : CURLE_FAILED_INIT;
}
CURLcode curl_mime_subparts(curl_mimepart *part, curl_mime *subparts)
{
    return relay() ? real.mime_subparts(part, subparts) : CURLE_FAILED_INIT;
}
