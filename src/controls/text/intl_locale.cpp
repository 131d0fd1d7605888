/*
 * Keeps the default and system locale codes in one static state, created on first use.
 */
#include "intl_locale.h"

#include <QLocale>
#include <QPromise>

namespace {

struct State {
    std::optional<QString> defaultCode;
    std::optional<QString> systemCode;
    IntlLocale::Finder finder;
};

State &state()
{
    static State s;
    return s;
}

}  // namespace

std::optional<QString> IntlLocale::defaultLocale()
{
    return state().defaultCode;
}

void IntlLocale::setDefaultLocale(const QString &code)
{
    state().defaultCode = code;
    QLocale::setDefault(QLocale(code));
}

QString IntlLocale::systemLocale()
{
    // Until findSystemLocale has succeeded, QLocale::system() is asked on each call.
    return state().systemCode.value_or(QLocale::system().name());
}

QFuture<QString> IntlLocale::findSystemLocale()
{
    QPromise<QString> promise;
    QFuture<QString> future = promise.future();
    // The future is already finished when it is returned: the finder runs right here, and an
    // exception from it goes into the future and leaves the kept system locale unchanged.
    promise.start();
    try {
        const QString code = state().finder ? state().finder() : QLocale::system().name();
        state().systemCode = code;
        promise.addResult(code);
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
    return future;
}

void IntlLocale::resetForTest(Finder systemLocaleFinder)
{
    state() = State{std::nullopt, std::nullopt, std::move(systemLocaleFinder)};
    QLocale::setDefault(QLocale::system());
}
