#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QMetaObject>

#include <memory>
#include <utility>

// Continues a future on the UI thread while its owner lives: the handler gets the finished future
// (result or failure) in a later turn of the UI event loop, and is dropped when the owner's token
// has expired by then. The liveness check runs on the UI thread, where owners are destroyed, so a
// late answer never touches a destroyed object. (QFuture::then with a context object is not used:
// Qt 6.4 asserts when that context is destroyed before the future finishes.)
template <class T, class Handler>
void continueOnUiThread(QFuture<T> future, std::weak_ptr<void> alive, Handler handler)
{
    future.then([alive = std::move(alive), handler = std::move(handler)](QFuture<T> finished) mutable {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [alive, handler = std::move(handler), finished]() mutable {
                if (!alive.expired())
                    handler(finished);
            },
            Qt::QueuedConnection);
    });
}
