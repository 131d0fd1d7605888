// A process whose libcurl cannot be loaded still runs: every request fails as a transport
// failure with a plain text, and the error stream says once why.
#include "backend/http_request.h"
#include "backend/http_response.h"
#include "backend/http_transport.h"

#include "../loaded_library.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The exit code says what went wrong: 0 when both requests failed as expected.
int requestsWithoutLibcurl()
{
    HttpRequest request;
    request.url = "http://127.0.0.1:1/api/version";
    request.idempotent = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const HttpResponse response = HttpTransport::perform(request);
        if (response.failure != HttpResponse::Failure::Transport)
            return 10 + attempt;
        if (response.errorText != QStringLiteral("HTTP client unavailable"))
            return 20 + attempt;
    }
    return 0;
}

}  // namespace

// The library path of the fresh process (the death-test style runs the body in a new run of this
// program) finds a "libcurl.so.4" that is zlib: it loads, but has none of libcurl's functions.
TEST(CurlUnavailable, RequestsFailWithAPlainTextAndNoCrash)
{
    const std::string zlib = loadedLibraryPath("libz.so.1");  // Qt links it
    ASSERT_FALSE(zlib.empty());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path libraries = folder.path().toStdString();
    std::filesystem::create_symlink(zlib, libraries / "libcurl.so.4");

    const char *before = std::getenv("LD_LIBRARY_PATH");
    const std::string kept = before ? before : "";
    setenv("LD_LIBRARY_PATH", (libraries.string() + (before ? ":" + kept : std::string())).c_str(), 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(requestsWithoutLibcurl()), testing::ExitedWithCode(0),
                "libcurl.so.4 could not be loaded, so no request or mail can be sent: "
                "libcurl.so.4: no function curl_global_init");
    if (before)
        setenv("LD_LIBRARY_PATH", kept.c_str(), 1);
    else
        unsetenv("LD_LIBRARY_PATH");
}
