#pragma once

#include <QTemporaryDir>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// For tests whose body runs in a fresh process, a death test of the "threadsafe" style (the child
// runs this program again up to the statement), so that the process starts with a library
// preloaded or another library path.

// Environment variables set for as long as it lives, so that the child starts with them; made
// before EXPECT_EXIT. Put back when it is destroyed, so that later child processes run unchanged.
class ChildEnvironment {
public:
    ChildEnvironment() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    ChildEnvironment(std::initializer_list<std::pair<const char *, std::string>> values) : ChildEnvironment()
    {
        for (const auto &[name, value] : values)
            set(name, value);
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

    void set(const char *name, const std::string &value)
    {
        const char *before = std::getenv(name);
        m_saved.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }

private:
    std::vector<std::pair<const char *, std::optional<std::string>>> m_saved;
};

// Made first in the child's body: the failures of its expectations go to the error stream, which
// the parent shows, and exitCode() says whether there were any. It also removes the child's
// folder, as no destructor runs after std::_Exit.
class ChildBody {
public:
    explicit ChildBody(QTemporaryDir &folder)
        : m_folder(folder), m_reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &m_results)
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
