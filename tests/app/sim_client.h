#pragma once

#include "korvel_sim.h"

#include "../wait_limit.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

using Json = nlohmann::ordered_json;

// A plain HTTP client that speaks the gateway's wire form, encoded here independently of the
// stand-in's decoders, for tests of the stand-in itself.
class SimClient {
public:
    SimClient(const std::string &host, int port, std::string session = {})
        : m_client(host, port), m_session(std::move(session))
    {
        m_client.set_read_timeout(kWaitLimit);  // the library's 5 s is too short for a loaded machine
    }

    static std::string formBody(const std::string &address, const std::string &json)
    {
        const QByteArray data = "base64:" + QByteArray::fromStdString(json).toBase64();
        return "address=" + QUrl::toPercentEncoding(QString::fromStdString(address)).toStdString()
               + "&data=" + QUrl::toPercentEncoding(QString::fromLatin1(data)).toStdString();
    }

    // The reply's JSON; throws when no reply came.
    Json gateway(const std::string &address, const Json &parameters) { return post(formBody(address, parameters.dump())); }

    Json post(const std::string &body)
    {
        auto reply = m_client.Post(("/rest/" + m_session).c_str(), body, "application/x-www-form-urlencoded");
        if (!reply)
            throw std::runtime_error("no reply from the stand-in");
        return Json::parse(reply->body);
    }

    httplib::Result get(const std::string &path) { return m_client.Get(path.c_str()); }

    void setSession(std::string session) { m_session = std::move(session); }

private:
    httplib::Client m_client;
    std::string m_session;
};
