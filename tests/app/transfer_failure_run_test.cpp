// A save whose transfer libcurl reports as failed after the request went out: the back end may
// have it, so the run must not call it "not saved". The run happens in a fresh process (a death
// test of the "threadsafe" style) whose library path finds the stand-in libcurl.so.4 of the back
// end's tests first; it hands every call on to the real libcurl and alters only the outcome of the
// save's transfer.
#include "app_run_fixture.h"
#include "child_process.h"

#include "../loaded_library.h"

#include <curl/curl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using TransferFailureRunTest = AppRunFixture;

// The save's transfer completes (the stand-in back end stores it), but libcurl's done message says
// it failed: the outcome is unknown, and the line names what the backup holds. Out of memory can
// come at any point of a transfer; "unsupported protocol" is also libcurl's answer to a reply that
// is no HTTP, after the request went out.
TEST_F(TransferFailureRunTest, ASaveThatFailsAfterItWentOutHasAnUnknownOutcome)
{
    for (const CURLcode code : {CURLE_OUT_OF_MEMORY, CURLE_UNSUPPORTED_PROTOCOL}) {
        const char *path = std::getenv("LD_LIBRARY_PATH");
        const ChildEnvironment environment({
            {"LD_LIBRARY_PATH", std::string(ZD_FAKE_CURL_DIR) + (path ? std::string(":") + path : std::string())},
            {"ZD_FAKE_CURL_RELAY", ZD_REAL_CURL},
            {"ZD_FAKE_CURL_FAULT", "done_message"},
            {"ZD_FAKE_CURL_DONE_CODE", std::to_string(code)},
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
        EXPECT_EXIT(std::_Exit(run()), testing::ExitedWithCode(0), "") << "code " << code;
    }
}

}  // namespace
