#pragma once

#include "command_line_results.h"
#include "i_configuration.h"

#include <optional>

// The configuration over the parsed command line. Without parse results, or without an
// option, the built-in test addresses stand in. Plain values: a copy can go to another thread.
class Configuration : public IConfiguration {
public:
    void setResults(std::optional<CommandLineResults> results) { m_results = std::move(results); }
    const std::optional<CommandLineResults> &results() const { return m_results; }

    QString restUrl() const override;
    // Needs a ZDUserModel registered in the calling thread's service locator.
    QString socketUrl() const override;
    QString servername() const override;
    bool useRestForSocket() const override { return m_useRestForSocket; }
    void setUseRestForSocket(bool on) { m_useRestForSocket = on; }

    static QString testRestUrl();
    static QString testSocketUrl();

private:
    QString option(const QString &name, const QString &fallback) const;

    std::optional<CommandLineResults> m_results;
    bool m_useRestForSocket = false;
};
