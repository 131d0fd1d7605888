#pragma once

#include "error_result.h"
#include "parameters.h"
#include "request_outcome.h"
#include "result.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The root of the back-end client's API, and the one way to its REST gateway: the persisters
// send their operations through the private vertxRequest.
class Korvel {
public:
    static std::shared_ptr<Korvel> instance();  // made at first use

private:
    Korvel() = default;
    friend class FilePersister;
    friend class CustomerPersister;

    // Sends the operation's parameters to the message-bus address and calls done once with the
    // result object filled from the reply, or with an ErrorResult. Over REST done runs before
    // this returns; over the message bus (unused here) it never runs, since that sends nothing.
    // Never throws.
    template <class R>
    static void vertxRequest(const QString &address, const Parameters &parameters, R result, bool viaRest,
                             const std::function<void(RequestOutcome<R>)> &done)
    {
        auto finish = [result, done](const std::optional<ErrorResult> &error) mutable {
            if (error)
                done(RequestOutcome<R>(*error));
            else
                done(RequestOutcome<R>(result));
        };
        if (viaRest)
            finish(restRequest(address, parameters, result));
        else
            busRequest(address, parameters, result, finish);
    }

    // The REST gateway: fills result on success, else gives the error.
    static std::optional<ErrorResult> restRequest(const QString &address, const Parameters &parameters,
                                                  Result &result);
    static void busRequest(const QString &address, const Parameters &parameters, Result &result,
                           const std::function<void(const std::optional<ErrorResult> &)> &done);
    // Steps shared by both transports once a reply object is there.
    static std::optional<ErrorResult> completeFromReply(const JsonObject &reply, Result &result);
};
