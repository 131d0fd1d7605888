#include "http_transport.h"

#include "request_abort_flag.h"

#include "foundation/platform/service_locator.h"

#include <curl/curl.h>

#include <mutex>

namespace {

constexpr int kPollMillis = 25;  // how often an idle wait looks at the abort flag

// One easy handle in one multi handle per thread: the multi handle's connection cache keeps
// the thread's connections open between requests.
struct ThreadHandles {
    CURL *easy = nullptr;
    CURLM *multi = nullptr;
    bool configured = false;

    ThreadHandles()
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        easy = curl_easy_init();
        multi = curl_multi_init();
    }
    ~ThreadHandles()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
    }
};

ThreadHandles &threadHandles()
{
    thread_local ThreadHandles handles;
    return handles;
}

struct HeaderList {
    curl_slist *list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    void add(const char *line)
    {
        if (curl_slist *longer = curl_slist_append(list, line))
            list = longer;
    }
};

struct Transfer {
    QByteArray body;
    bool tooLarge = false;
    const RequestAbortFlag *abort = nullptr;
};

size_t onWrite(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    if (static_cast<size_t>(transfer->body.size()) + bytes > HttpTransport::maxReplyBytes) {
        transfer->tooLarge = true;
        return 0;  // makes curl stop with a write error
    }
    transfer->body.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *transfer = static_cast<Transfer *>(user);
    return transfer->abort && transfer->abort->isAborted() ? 1 : 0;
}

HttpResponse failed(HttpResponse::Failure failure, QString text, int code = 0, long osErrno = 0, long requestBytes = 0)
{
    HttpResponse response;
    response.failure = failure;
    response.errorText = std::move(text);
    response.curlCode = code;
    response.osErrno = osErrno;
    response.requestBytes = requestBytes;
    return response;
}

HttpResponse aborted() { return failed(HttpResponse::Failure::Aborted, QStringLiteral("Request aborted")); }
HttpResponse notSent() { return failed(HttpResponse::Failure::NotSent, QStringLiteral("HTTP client unavailable")); }
HttpResponse abortedUnsent()
{
    return failed(HttpResponse::Failure::AbortedUnsent, QStringLiteral("Request not sent: aborted"));
}

// Whether the flag asks to cut a request that began at `start`; one cut by the flag's deadline
// trips it, so that the caller's later requests stay unsent.
bool mustCut(RequestAbortFlag *flag, RequestAbortFlag::Clock::time_point start)
{
    if (!flag)
        return false;
    if (flag->isAborted())
        return true;
    const auto deadline = flag->deadlineFor(start);
    if (!deadline || RequestAbortFlag::Clock::now() < *deadline)
        return false;
    flag->abort();
    return true;
}

}  // namespace

HttpResponse HttpTransport::perform(const HttpRequest &request)
{
    auto abortFlag = ServiceLocator::instance().maybeGet<RequestAbortFlag>();
    if (abortFlag && abortFlag->isAborted())
        return abortedUnsent();
    const auto start = RequestAbortFlag::Clock::now();

    ThreadHandles &handles = threadHandles();
    if (!handles.easy || !handles.multi)
        return notSent();
    CURL *easy = handles.easy;

    Transfer transfer;
    transfer.abort = abortFlag.get();
    HeaderList headers;

    // The handle is kept between requests (a reset would cost time on every request), so every
    // option that differs between requests is set each time.
    if (!handles.configured) {
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // An abort during name resolution leaves the resolver thread to finish on its own
        // instead of waiting for it (which can take as long as the resolver's time-outs).
        curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onWrite);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
        handles.configured = true;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.maxWait ? static_cast<long>(request.maxWait->count()) : 0L);
    // libcurl re-sends a request whose kept connection closes before any answer; for a write that
    // could apply it twice. Writes take a new connection and leave none behind.
    const long oneShot = request.idempotent ? 0L : 1L;
    curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, oneShot);
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, oneShot);

    if (request.method == HttpRequest::Method::Post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // Exactly the caller's content type (or none), and no 100-continue round trip.
        const QByteArray contentType = "Content-Type: " + request.contentType;
        headers.add(request.contentType.isEmpty() ? "Content-Type:" : contentType.constData());
        headers.add("Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers.list);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);
    }

    if (curl_multi_add_handle(handles.multi, easy) != CURLM_OK)
        return notSent();

    bool wasAborted = false;
    // Once the handle is in, any call may have sent the request: libcurl failing then is no
    // proof that it never left.
    bool transferFailed = false;
    CURLcode code = CURLE_OK;
    bool done = false;
    while (!done) {
        int running = 0;
        if (curl_multi_perform(handles.multi, &running) != CURLM_OK) {
            transferFailed = true;
            break;
        }
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(handles.multi, &queued)) {
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                code = message->data.result;
                done = true;
            }
        }
        if (done)
            break;
        if (mustCut(abortFlag.get(), start)) {
            wasAborted = true;
            break;
        }
        curl_multi_poll(handles.multi, nullptr, 0, kPollMillis, nullptr);
    }

    HttpResponse response;
    if (!wasAborted && !transferFailed && code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        const char *contentType = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
        response.status = status;
        response.contentType = contentType ? QByteArray(contentType) : QByteArray();
        response.body = std::move(transfer.body);
    }
    // Tells a refused connection (ECONNREFUSED) from an unreachable host, which libcurl reports alike.
    long osErrno = 0;
    curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osErrno);
    long requestBytes = 0;
    curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &requestBytes);
    // Removing a handle in flight closes its connection; a finished one stays cached.
    curl_multi_remove_handle(handles.multi, easy);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, nullptr);

    if (wasAborted || code == CURLE_ABORTED_BY_CALLBACK)
        return aborted();
    if (transferFailed)
        return failed(HttpResponse::Failure::TransferFailed, QStringLiteral("HTTP transfer failed"), 0, osErrno);
    if (transfer.tooLarge)
        return failed(HttpResponse::Failure::TooLarge, QStringLiteral("Reply too large"), code);
    if (code != CURLE_OK)
        return failed(HttpResponse::Failure::Transport, QString::fromUtf8(curl_easy_strerror(code)), code, osErrno,
                      requestBytes);
    return response;
}
