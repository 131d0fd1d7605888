/*
 * Application stub with in-memory cookies that records every write in order. Reads return an
 * already finished future holding the stored value (empty when the key is missing), or an
 * exception when failReads is set. Writes store the value, append "key=value" and return a ready
 * future.
 */
#pragma once

#include "foundation/application/i_application.h"

#include <QMap>
#include <QPromise>

#include <stdexcept>

// An application object whose preferences live in memory; its reads can be made to fail.
class FakeApplication : public IApplication {
public:
    QMap<QString, QString> cookies;
    bool failReads = false;
    QStringList writes;  // "key=value", in order

    void doAuthenticate(const QString &, const QString &, const QString &, const QString &, const QString &) override {}

    QFuture<QString> getCookie(const QString &key) override
    {
        QPromise<QString> p;
        p.start();
        if (failReads)
            p.setException(std::make_exception_ptr(std::runtime_error("store unreadable")));
        else
            p.addResult(cookies.value(key));
        p.finish();
        return p.future();
    }

    QFuture<void> setCookie(const QString &key, const QString &value) override
    {
        cookies[key] = value;
        writes << key + "=" + value;
        return QtFuture::makeReadyFuture();
    }
};
