/*
 * Runs HTTP GET or empty-body PUT requests with libcurl on a private thread pool and returns the
 * outcome through a QFuture. start() hands perform() to the pool with an abort test that combines
 * the caller's flag and the pool's closing flag. perform() drives one easy handle through a multi
 * handle, so it can poll that test between waits. ClientThreads creates the pool on first use and,
 * when the application object is destroyed, sets closing, waits for running requests and deletes
 * the pool. Failures come back as Reply::error text; answers come back as status, content type and
 * body.
 */
#include "zd_package_server_client.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <curl/curl.h>

#include <mutex>

namespace {

// The longest wait per poll, and so the slowest reaction to an abort.
constexpr int kPollMillis = 25;

struct Transfer {
    QByteArray body;
    bool tooLarge = false;
};

// Returning fewer bytes than given makes libcurl stop the transfer with a write error, and
// tooLarge lets perform() report it as its own error. With 1,048,576 bytes allowed and 1,048,000
// held, a further 1,000 bytes are refused.
size_t onWrite(char *data, size_t size, size_t count, void *user)
{
    auto *transfer = static_cast<Transfer *>(user);
    const size_t bytes = size * count;
    if (transfer->body.size() + static_cast<qsizetype>(bytes) > ZDPackageServerClient::kMaxReplyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, static_cast<qsizetype>(bytes));
    return bytes;
}

// Returning 0 at once tells libcurl the upload is finished, so a PUT sends no body.
size_t onRead(char *, size_t, size_t, void *) { return 0; }  // the usage record has an empty body

struct Handles {
    CURL *easy = curl_easy_init();
    CURLM *multi = curl_multi_init();
    // The easy handle is detached from the multi handle before either is cleaned up.
    ~Handles()
    {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
    }
};

// The client's own threads. Made with the first request; when the application object goes, the
// requests in flight are aborted and the threads joined (a new application object makes new
// threads).
class ClientThreads {
public:
    static ClientThreads &instance()
    {
        static ClientThreads threads;
        return threads;
    }

    QThreadPool *pool()
    {
        std::lock_guard lock(m_mutex);
        // Only the first call at start or after close() makes a pool. It clears closing again and
        // registers close() to run when the application object is destroyed.
        if (!m_pool) {
            m_pool = new QThreadPool;
            m_pool->setObjectName(QStringLiteral("ZDPackageServerClient"));
            m_pool->setMaxThreadCount(ZDPackageServerClient::kThreads);
            m_closing->store(false);
            qAddPostRoutine([] { instance().close(); });
        }
        return m_pool;
    }

    // Set while the threads are being joined: every request ends as aborted.
    const std::shared_ptr<std::atomic_bool> &closing() const { return m_closing; }

private:
    void close()
    {
        // The pool is taken under the lock but waited on outside it, so a concurrent pool() is not
        // blocked by the join. A second close() finds null and returns.
        QThreadPool *pool = nullptr;
        {
            std::lock_guard lock(m_mutex);
            pool = std::exchange(m_pool, nullptr);
        }
        if (!pool)
            return;
        // Set before waiting, so running requests see it at their next poll and end as aborted.
        m_closing->store(true);
        pool->waitForDone();
        delete pool;
    }

    std::mutex m_mutex;
    QThreadPool *m_pool = nullptr;
    std::shared_ptr<std::atomic_bool> m_closing = std::make_shared<std::atomic_bool>(false);
};

}  // namespace

QString ZDPackageServerClient::Reply::failureText(const QByteArray &url) const
{
    // Never print credentials that a configured address may carry.
    const QString where = QUrl::fromEncoded(url).toString(QUrl::RemoveUserInfo);
    if (!answered())
        return where + QStringLiteral(": ") + error;
    return where + QStringLiteral(": HTTP status ") + QString::number(status);
}

QFuture<ZDPackageServerClient::Reply> ZDPackageServerClient::start(Method method, const QByteArray &url,
                                                                  std::shared_ptr<std::atomic_bool> abort, Limits limits)
{
    ClientThreads &threads = ClientThreads::instance();
    QThreadPool *pool = threads.pool();
    // The abort flag and the shared closing flag are captured by value, so they live as long as
    // the task. A null abort leaves only closing to end the request.
    return QtConcurrent::run(pool, [method, url, abort = std::move(abort), limits, closing = threads.closing()] {
        return perform(method, url, [&] { return (abort && abort->load()) || closing->load(); }, limits);
    });
}

ZDPackageServerClient::Reply ZDPackageServerClient::perform(Method method, const QByteArray &url,
                                                            const std::function<bool()> &aborted, const Limits &limits)
{
    static std::once_flag once;
    // libcurl's global setup must run once before handles are used, and call_once ensures it even
    // when both threads start together.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    Reply reply;
    // Checked before any handle is made, so a request started during shutdown costs nothing.
    if (aborted()) {
        reply.error = QStringLiteral("aborted");
        return reply;
    }
    Handles handles;
    if (!handles.easy || !handles.multi) {
        reply.error = QStringLiteral("HTTP client unavailable");
        return reply;
    }
    CURL *easy = handles.easy;
    Transfer transfer;
    curl_easy_setopt(easy, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);  // the path exactly as built
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Both the peer certificate and the host name are checked.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Stops libcurl from using signals, as needed when it runs on worker threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.whole.count()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    // A PUT with a declared size of zero and a read callback that ends at once.
    if (method == Method::Put) {
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, onRead);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(0));
    }
    if (curl_multi_add_handle(handles.multi, easy) != CURLM_OK) {
        reply.error = QStringLiteral("HTTP client unavailable");
        return reply;
    }
    CURLcode code = CURLE_OK;
    for (;;) {
        int running = 0;
        // A multi-level failure maps to CURLE_FAILED_INIT, so the error text still comes from
        // curl_easy_strerror below.
        if (curl_multi_perform(handles.multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        bool done = false;
        int queued = 0;
        while (CURLMsg *message = curl_multi_info_read(handles.multi, &queued))
            if (message->msg == CURLMSG_DONE && message->easy_handle == easy) {
                code = message->data.result;
                done = true;
            }
        if (done)
            break;
        // Tested only while the transfer is still running, so a completed answer is kept even if
        // abort was set meanwhile.
        if (aborted()) {
            reply.error = QStringLiteral("aborted");
            return reply;
        }
        // Waits for socket activity or at most 25 ms, which bounds how long an abort goes
        // unnoticed.
        curl_multi_poll(handles.multi, nullptr, 0, kPollMillis, nullptr);
    }
    // Checked before the result code, which on its own would only report a write error.
    if (transfer.tooLarge) {
        reply.error = QStringLiteral("reply too large");
        return reply;
    }
    if (code != CURLE_OK) {
        reply.error = QString::fromUtf8(curl_easy_strerror(code));
        return reply;
    }
    // The status is read only on success, and a reply without a content type gives an empty one.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &reply.status);
    const char *contentType = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
    reply.contentType = contentType ? QByteArray(contentType) : QByteArray();
    reply.body = std::move(transfer.body);
    return reply;
}
