#include "foundation/platform/curl_library.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <latch>
#include <thread>

namespace {

bool mapped(const char *fileName)
{
    void *handle = dlopen(fileName, RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

// Tables of one function, over a library that is there and over one that is not.
template <const char *FileName>
struct CosineTable : RunTimeLibrary {
    explicit CosineTable(const char *fileName) : RunTimeLibrary(fileName) { resolve(cosine, "cos"); }
    static const CosineTable &instance() { return processWide<CosineTable>(FileName, "so the test has no cosine"); }

    double (*cosine)(double) = nullptr;
};
constexpr char kLibm[] = "libm.so.6";
constexpr char kAbsent[] = "libnorvo-absent.so.1";

TEST(RunTimeLibrary, ATableSaysWhichFileOrFunctionIsMissing)
{
    const CurlLibrary absent(kAbsent);
    EXPECT_FALSE(absent.isLoaded());
    EXPECT_TRUE(absent.errorString().contains(kAbsent)) << absent.errorString().toStdString();
    EXPECT_EQ(absent.easy_init, nullptr);

    // Only a bare file name is looked up, never a path, even to the right file.
    for (const char *path : {"./libcurl.so.4", "/usr/lib/x86_64-linux-gnu/libcurl.so.4", ""}) {
        const CurlLibrary refused(path);
        EXPECT_FALSE(refused.isLoaded()) << path;
        EXPECT_EQ(refused.errorString(), QString::fromLatin1(path) + ": not a library file name");
    }

    // A library that loads but is not libcurl: the first function looked up is named.
    const CurlLibrary notCurl("libz.so.1");
    EXPECT_FALSE(notCurl.isLoaded());
    EXPECT_EQ(notCurl.errorString(), "libz.so.1: no function curl_global_init");
    EXPECT_EQ(notCurl.mime_subparts, nullptr);

    const CurlLibrary curl("libcurl.so.4");
    EXPECT_TRUE(curl.isLoaded()) << curl.errorString().toStdString();
    EXPECT_NE(curl.mime_subparts, nullptr);
}

TEST(RunTimeLibrary, CallsGoThroughTheTableOrGiveTheFailureValue)
{
    EXPECT_EQ(callLoaded(&CosineTable<kLibm>::cosine, -2.0, 0.0), 1.0);
    EXPECT_EQ(callLoaded(&CosineTable<kAbsent>::cosine, -2.0, 0.0), -2.0);
    callIfLoaded(&CosineTable<kAbsent>::cosine, 0.0);  // nothing to call, and no crash
    EXPECT_FALSE(CosineTable<kAbsent>::instance().isLoaded());
    EXPECT_EQ(&CosineTable<kLibm>::instance(), &CosineTable<kLibm>::instance());
}

// The first use of libcurl in a process that has not loaded it: two threads that start at once
// get one table and working handles, and each kind of option argument reaches libcurl intact
// (libcurl refuses the bad values). The exit code says what failed.
int firstUseFromTwoThreads()
{
    if (mapped("libcurl.so.4"))
        return 2;
    std::latch start(2);
    std::array<CURL *, 2> handles{};
    std::array<const CurlLibrary *, 2> tables{};
    auto firstUse = [&](int i) {
        start.arrive_and_wait();
        handles[i] = curl_easy_init();
        tables[i] = &CurlLibrary::instance();
    };
    std::thread one(firstUse, 0), two(firstUse, 1);
    one.join();
    two.join();
    const bool loadedOnce =
        handles[0] && handles[1] && tables[0] == tables[1] && tables[0]->isLoaded() && mapped("libcurl.so.4");
    CURL *easy = handles[0];
    long code = -1;
    const bool forwarded = curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 10L) == CURLE_OK
                           && curl_easy_setopt(easy, CURLOPT_IPRESOLVE, 7L) == CURLE_BAD_FUNCTION_ARGUMENT
                           && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(1)) == CURLE_OK
                           && curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(-2))
                                  == CURLE_BAD_FUNCTION_ARGUMENT
                           && curl_easy_setopt(easy, CURLOPT_URL, "http://127.0.0.1:1/") == CURLE_OK
                           && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "no-such-protocol") != CURLE_OK
                           && curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code) == CURLE_OK && code == 0;
    curl_easy_cleanup(handles[0]);
    curl_easy_cleanup(handles[1]);
    return !loadedOnce ? 3 : !forwarded ? 4 : 0;
}

}  // namespace

// The death-test style runs the body in a fresh run of this program, so that its use of libcurl is
// the process's first.
TEST(CurlLibrary, LoadsAtTheFirstCallOnceForConcurrentCallers)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(firstUseFromTwoThreads()), testing::ExitedWithCode(0), "");
}
