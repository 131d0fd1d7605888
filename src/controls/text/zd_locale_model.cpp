/*
 * Keeps the window's locale code as IntlLocale's default and notifies listeners when it changes.
 * setLocale maps any unsupported code to Dutch, does nothing when the code is already the default,
 * and notifies both at once and after the helper's refresh. initLocale chains asynchronous steps:
 * it finds the system locale, then ON_LocaleFound reads the stored choice through the application
 * object and applies it or the normalized system code. A last check then keeps the code supported.
 * Every callback checks a life token before touching the model, and each promise finishes on every
 * path, failures included.
 */
#include "zd_locale_model.h"

#include "application_lookup.h"
#include "intl_locale.h"

#include "foundation/logging/logger.h"
#include "foundation/logging/zd_tracer_mixin.h"

#include <QCoreApplication>
#include <QPromise>

#include <exception>

namespace {

Logger &logger()
{
    return Logger::get(QStringLiteral("ZDLocaleModel"));
}

// Refreshing the toolkit's date symbols is nothing here: Qt's locale data are always loaded.
class IntlHelper : public IIntlHelper {
public:
    // Returns an already finished future, so whenDone runs its callback at once.
    QFuture<void> refresh() override { return QtFuture::makeReadyFuture(); }
};

// Runs fn with the future once it has finished: at once when it has, else on the UI thread.
template <class T, class Fn>
void whenDone(QFuture<T> future, Fn fn)
{
    // A finished future runs fn synchronously before whenDone returns; otherwise the continuation
    // runs in the application object's context.
    if (future.isFinished())
        fn(future);
    else
        future.then(QCoreApplication::instance(), [fn](QFuture<T> done) { fn(done); });
}

QString failureText(const std::exception_ptr &failure)
{
    try {
        // Throwing the stored exception again recovers its message: what() for a std::exception, a
        // fixed text for anything else.
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromStdString(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

bool isSupported(const QString &code)
{
    return code == ZDLocaleModel::dutch || code == ZDLocaleModel::english;
}

}  // namespace

ZDLocaleModel::ZDLocaleModel(ApplicationFinder findApplication)
    : m_findApplication(findApplication ? std::move(findApplication) : ApplicationFinder(ApplicationLookup::find)),
      m_intlHelper(std::make_shared<IntlHelper>())
{
}

QString ZDLocaleModel::locale() const
{
    return IntlLocale::current();
}

void ZDLocaleModel::setLocale(const QString &code)
{
    // Any other code, for example "de_DE", becomes "nl_NL".
    const QString value = isSupported(code) ? code : dutch;
    if (IntlLocale::defaultLocale() == value)
        return;
    IntlLocale::setDefaultLocale(value);
    const auto life = lifeToken();
    // The life token stops the callback from notifying through a destroyed model. With this file's
    // helper the refresh is already finished, so the callback runs before the direct notification
    // below.
    whenDone(m_intlHelper->refresh(), [this, life](const QFuture<void> &) {
        if (!life.expired())
            notifyListeners();
    });
    notifyListeners();
}

QString ZDLocaleModel::language() const
{
    return locale().section(QLatin1Char('_'), 0, 0);
}

QString ZDLocaleModel::country() const
{
    return locale().section(QLatin1Char('_'), -1);
}

QLocale ZDLocaleModel::localeObject() const
{
    return ZDLocaleInfo{locale()}.toLocale();
}

std::vector<ZDLocaleInfo> ZDLocaleModel::locales()
{
    return {ZDLocaleInfo{dutch}, ZDLocaleInfo{english}};
}

QList<QLocale> ZDLocaleModel::supportedLocales()
{
    QList<QLocale> result;
    for (const ZDLocaleInfo &info : locales())
        result.append(info.toLocale());
    return result;
}

QString ZDLocaleModel::normalizeLocale(const QString &code)
{
    // Longer codes keep their first two and last two characters, joined by "_".
    if (code.size() < 6)
        return code;
    return code.left(2) + QLatin1Char('_') + code.right(2);
}

QFuture<void> ZDLocaleModel::initLocale()
{
    logger().info(QStringLiteral("initlocale"));
    // The promise is shared by the callbacks, so the returned future finishes only when the last
    // step calls finish.
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> result = promise->future();
    promise->start();

    const auto life = lifeToken();
    // finish is the single end point: it logs a failure, makes sure a default exists, notifies
    // once and always finishes the promise, even when the model is gone.
    auto finish = [this, life, promise](const std::exception_ptr &failure) {
        if (!life.expired()) {
            if (failure)
                logger().info(failureText(failure));
            // Set directly, not through setLocale: one notification below.
            if (!IntlLocale::defaultLocale())
                IntlLocale::setDefaultLocale(dutch);
            notifyListeners();
        }
        promise->finish();
    };

    // A throw while starting the chain also ends in finish, so the future never stays unfinished.
    try {
        whenDone(IntlLocale::findSystemLocale(), [this, life, finish](QFuture<QString> system) {
            try {
                // result() throws the future's failure again, and the catch below passes it to
                // finish.
                const QString code = system.result();
                // A destroyed model is left untouched; only the promise is finished.
                if (life.expired())
                    return finish(nullptr);
                whenDone(ON_LocaleFound(code), [finish](QFuture<void> found) {
                    try {
                        found.waitForFinished();  // finished: rethrows its failure
                        finish(nullptr);
                    } catch (...) {
                        finish(std::current_exception());
                    }
                });
            } catch (...) {
                finish(std::current_exception());
            }
        });
    } catch (...) {
        finish(std::current_exception());
    }
    return result;
}

QFuture<void> ZDLocaleModel::ON_LocaleFound(const QString &systemLocale)
{
    ZDTracerMixin::trace(logger(), systemLocale);
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> result = promise->future();
    promise->start();

    const auto life = lifeToken();
    // settle runs after the stored choice is applied. It moves an unsupported code to Dutch, logs
    // the result and finishes this step's promise.
    auto settle = [this, life, promise] {
        if (!life.expired()) {
            if (!isSupported(locale()))
                setLocale(dutch);
            logger().info(QStringLiteral("Locale:  ") + locale());
        }
        promise->finish();
    };

    const std::shared_ptr<IApplication> app = m_findApplication();
    // Without an application object, no stored choice is read, and the current code only gets the
    // supported check.
    if (!app) {
        settle();
        return result;
    }
    whenDone(app->getCookie(cookieKey), [this, life, systemLocale, settle](QFuture<QString> stored) {
        if (!life.expired()) {
            try {
                const QString value = stored.result();
                // An empty stored value means no saved choice, so the system code, normalized, is
                // used instead.
                setLocale(value.isEmpty() ? normalizeLocale(systemLocale) : value);
            } catch (...) {
                logger().severe(QStringLiteral("NO COOKIE"));
                // After a failed read, the current code (the system's while no default is set)
                // becomes the default, or Dutch if it is not supported.
                setLocale(locale());
            }
        }
        settle();
    });
    return result;
}
