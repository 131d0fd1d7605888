// A save whose transfer libcurl reports as failed after the request went out: the back end may
// have it, so the run must not call it "not saved". The run happens in a fresh process (a death
// test of the "threadsafe" style) whose library path finds the stand-in libcurl.so.4 of the back
// end's tests first; it hands every call on to the real libcurl and alters only the outcome of the
// save's transfer.
#include "app_run_fixture.h"

#include "../loaded_library.h"

#include <gtest/gtest-spi.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Environment variables set for as long as it lives, for the child process of a death test.
class ChildEnvironment {
public:
    ChildEnvironment(std::initializer_list<std::pair<const char *, std::string>> values)
    {
        for (const auto &[name, value] : values) {
            const char *before = std::getenv(name);
            m_saved.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
            setenv(name, value.c_str(), 1);
        }
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
    ~ChildEnvironment()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first, it->second->c_str(), 1);
            else
                unsetenv(it->first);
        }
    }
    ChildEnvironment(const ChildEnvironment &) = delete;
    ChildEnvironment &operator=(const ChildEnvironment &) = delete;

private:
    std::vector<std::pair<const char *, std::optional<std::string>>> m_saved;
};

// Made first in the child's body: the failures of its expectations go to the error stream, which
// the parent shows, and exitCode() says whether there were any. It also removes the child's
// folder, as no destructor runs after std::_Exit.
class ChildBody {
public:
    explicit ChildBody(QTemporaryDir &folder)
        : m_folder(folder),
          m_reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &m_results)
    {
    }

    int exitCode()
    {
        bool failed = testing::Test::HasFailure();
        for (int i = 0; i < m_results.size(); ++i) {
            const testing::TestPartResult &result = m_results.GetTestPartResult(i);
            failed = failed || result.failed();
            std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?", result.line_number(),
                         result.message());
        }
        m_folder.remove();
        std::fflush(stderr);
        return failed ? 1 : 0;
    }

private:
    QTemporaryDir &m_folder;
    testing::TestPartResultArray m_results;
    testing::ScopedFakeTestPartResultReporter m_reporter;
};

using TransferFailureRunTest = AppRunFixture;

// The save's transfer completes (the stand-in back end stores it), but libcurl's done message says
// it ran out of memory: the outcome is unknown, and the line names what the backup holds.
TEST_F(TransferFailureRunTest, ASaveThatFailsAfterItWentOutHasAnUnknownOutcome)
{
    const char *path = std::getenv("LD_LIBRARY_PATH");
    const ChildEnvironment environment({
        {"LD_LIBRARY_PATH", std::string(ZD_FAKE_CURL_DIR) + (path ? std::string(":") + path : std::string())},
        {"ZD_FAKE_CURL_RELAY", ZD_REAL_CURL},
        {"ZD_FAKE_CURL_FAULT", "done_message"},
        {"ZD_FAKE_CURL_FAULT_BODY", "address=zd.file.persister.save&"},
    });
    const auto run = [&] {
        ChildBody body(dir);
        choose(writeFile("one.tsv", "artikelnr.\tmax. bestel. Hoev.\n100300\t9\n"), "Sheet1");
        form->setDryRun(false);
        runToEnd();

        // The requests went through the stand-in.
        EXPECT_EQ(loadedLibraryPath("libcurl.so.4"), std::string(ZD_FAKE_CURL_DIR) + "/libcurl.so.4");
        const QStringList log = logEntries();
        EXPECT_EQ(log.mid(log.indexOf("I! PATCH")),
                  QStringList({"I! PATCH", "I .",
                               "E 100300: record #30:3: save outcome unknown, transfer failed (the backup holds 8)",
                               "I .", "I Ready (--)", "I .", "E! Completed with errors"}));
        // It did arrive, and the backup holds the limit from before.
        const std::vector<OJson> sent = saves();
        EXPECT_EQ(sent, std::vector<OJson>({saveBody(startRecordWithLimit("#30:3", 9))}));
        EXPECT_EQ(records().at("#30:3"), startRecordWithLimit("#30:3", 9));
        EXPECT_EQ(readFile(dir.filePath("one_backup_2024-03-07_14_05_01_Sheet1.tsv")),
                  "artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n100300\t8\t#30:3\tNL, A5, Flyer\n");
        return body.exitCode();
    };
    EXPECT_EXIT(std::_Exit(run()), testing::ExitedWithCode(0), "");
}

}  // namespace
