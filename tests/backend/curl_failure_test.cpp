// A request that libcurl could not send fails as never sent; one whose transfer libcurl gave up
// after it began may have arrived. Each case runs in a fresh process (the death-test style
// "threadsafe" runs the body in a new run of this program) whose library path finds a stand-in
// "libcurl.so.4" first.
#include "backend/gateway/http_request.h"
#include "backend/gateway/http_response.h"
#include "backend/gateway/http_transport.h"
#include "backend/gateway/request_failure.h"

#include "../loaded_library.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// Puts a folder first on the library path for as long as it lives.
class LibraryPathFirst {
public:
    explicit LibraryPathFirst(const std::string &folder)
    {
        if (const char *before = std::getenv("LD_LIBRARY_PATH"))
            m_before = before;
        setenv("LD_LIBRARY_PATH", (folder + (m_before ? ":" + *m_before : std::string())).c_str(), 1);
    }
    ~LibraryPathFirst()
    {
        if (m_before)
            setenv("LD_LIBRARY_PATH", m_before->c_str(), 1);
        else
            unsetenv("LD_LIBRARY_PATH");
    }
    LibraryPathFirst(const LibraryPathFirst &) = delete;
    LibraryPathFirst &operator=(const LibraryPathFirst &) = delete;

private:
    std::optional<std::string> m_before;
};

// What a failed request came to: the transport's failure and text, and what the log makes of it.
struct Outcome {
    HttpResponse::Failure failure;
    std::string errorText;
    RequestFailure::Kind kind;
    std::string cause;
    bool mayHaveArrived;

    std::string line() const
    {
        return "failure " + std::to_string(static_cast<int>(failure)) + " \"" + errorText + "\", kind "
               + std::to_string(static_cast<int>(kind)) + " \"" + cause + "\", may have arrived: "
               + (mayHaveArrived ? "yes" : "no") + "\n";
    }
};

// Sends a save-like write `times` times and writes the outcome of each on the error stream.
void sendAndReport(int times)
{
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = "http://127.0.0.1:1/rest/session";
    request.body = "address=zd.file.persister.save";
    for (int attempt = 0; attempt < times; ++attempt) {
        const HttpResponse response = HttpTransport::perform(request);
        const RequestFailure cause = RequestFailure::ofTransfer(response);
        const Outcome outcome{response.failure, response.errorText.toStdString(), cause.kind(),
                              cause.describe().toStdString(), cause.mayHaveArrived()};
        std::fputs(outcome.line().c_str(), stderr);
    }
}

const Outcome kNotSent{HttpResponse::Failure::NotSent, "HTTP client unavailable", RequestFailure::Kind::NotSent,
                       "not sent", false};

}  // namespace

// The stand-in is zlib: it loads, but has none of libcurl's functions. Every request fails unsent
// with a plain text, and the error stream says once why.
TEST(CurlUnavailable, RequestsFailUnsentWithAPlainTextAndNoCrash)
{
    const std::string zlib = loadedLibraryPath("libz.so.1");  // Qt links it
    ASSERT_FALSE(zlib.empty());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path libraries = folder.path().toStdString();
    std::filesystem::create_symlink(zlib, libraries / "libcurl.so.4");

    const LibraryPathFirst path(libraries.string());
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT((sendAndReport(2), std::_Exit(0)), testing::ExitedWithCode(0),
                "^libcurl.so.4 could not be loaded, so no request or mail can be sent: "
                "libcurl.so.4: no function curl_global_init\n"
                + kNotSent.line() + kNotSent.line() + "$");
}

// The stand-in (fake_curl.c) fails the step that ZD_FAKE_CURL_FAULT names.
TEST(CurlFault, ARequestNeverSentIsNotSentAndABrokenOffTransferMayHaveArrived)
{
    struct Case {
        const char *fault;
        Outcome expected;
        const char *doneCode = nullptr;  // the done message's curl code, when not out of memory
    };
    const Case cases[] = {
        {"easy_init", kNotSent},
        {"multi_init", kNotSent},
        {"multi_add_handle", kNotSent},
        {"multi_perform",
         {HttpResponse::Failure::TransferFailed, "HTTP transfer failed", RequestFailure::Kind::TransferFailed,
          "transfer failed", true}},
        // libcurl allocates while it sends and receives: running out of memory after the handle
        // was added says nothing of whether the request left.
        {"done_message",
         {HttpResponse::Failure::Transport, "fake libcurl", RequestFailure::Kind::TransferFailed, "transfer failed",
          true}},
        // A refused scheme before any byte of the request was issued (this stand-in issues none).
        {"done_message",
         {HttpResponse::Failure::Transport, "fake libcurl", RequestFailure::Kind::NotSent, "not sent", false},
         "1"},
    };

    const LibraryPathFirst path(ZD_FAKE_CURL_DIR);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case &c : cases) {
        setenv("ZD_FAKE_CURL_FAULT", c.fault, 1);
        if (c.doneCode)
            setenv("ZD_FAKE_CURL_DONE_CODE", c.doneCode, 1);
        else
            unsetenv("ZD_FAKE_CURL_DONE_CODE");
        EXPECT_EXIT((sendAndReport(1), std::_Exit(0)), testing::ExitedWithCode(0), "^" + c.expected.line() + "$")
            << c.fault;
    }
    unsetenv("ZD_FAKE_CURL_FAULT");
    unsetenv("ZD_FAKE_CURL_DONE_CODE");
}
