#pragma once

#include "korvel_sim.h"
#include "sim_codec.h"
#include "demo_data.h"

#include "backend/config/configuration.h"
#include "backend/users/zd_api_user_model.h"
#include "foundation/platform/service_locator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A loopback address where nothing listens: a stand-in's port, freed again.
inline QString closedPortUrl()
{
    KorvelSim gone;
    gone.start();
    const QString url = QString::fromStdString(gone.baseUrl());
    gone.stop();
    return url;
}

// An address that no connection reaches: Linux refuses TCP to a multicast group at once
// (ENETUNREACH), without sending anything.
inline QString unreachableUrl() { return QStringLiteral("http://224.0.0.1:9"); }

// The stand-in with the demo data on a free loopback port, and this thread registered as the
// logged-in demo user against it.
class SimFixture : public testing::Test {
protected:
    void SetUp() override
    {
        sim.loadDemo();
        sim.start();
        sessionId = *sim.store().createSession(DemoData::userName);
        registerThread(QString::fromStdString(sessionId));
    }

    void TearDown() override
    {
        sim.stop();
        ServiceLocator::instance().reset();
    }

    // Registers a configuration and a user model in the calling thread's locator.
    void registerThread(const QString &session, const QString &userId = QString::fromStdString(DemoData::userRid))
    {
        auto &locator = ServiceLocator::instance();
        locator.reset();
        auto configuration = std::make_shared<Configuration>();
        configuration->setResults(CommandLineResults::parse({QStringLiteral("--rest=") + restUrl()}));
        locator.registerSingleton<IConfiguration>(configuration);
        auto user = std::make_shared<ZDApiUserModel>();
        user->setSessionId(session);
        user->setUserId(userId);
        locator.registerSingleton<ZDApiUserModel>(user);
    }

    QString restUrl() const { return QString::fromStdString(sim.baseUrl()); }

    JournalEntry lastRequest() const
    {
        auto journal = sim.journal();
        EXPECT_FALSE(journal.empty());
        return journal.empty() ? JournalEntry{} : journal.back();
    }

    // The JSON text that a gateway request carried, decoded by the test's own decoder.
    static std::string dataOf(const JournalEntry &entry)
    {
        auto fields = SimCodec::formFields(entry.body);
        if (!fields || fields->size() != 2 || (*fields)[1].first != "data")
            return "<malformed form>";
        const std::string &data = (*fields)[1].second;
        if (data.rfind("base64:", 0) != 0)
            return "<no base64: prefix>";
        return SimCodec::base64Decode(data.substr(7)).value_or("<bad base64>");
    }

    KorvelSim sim;
    std::string sessionId;
};
