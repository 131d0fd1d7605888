#pragma once

#include "foundation/application/i_application.h"
#include "foundation/application/i_intl_helper.h"
#include "foundation/state/zd_change_notifier.h"
#include "zd_locale_info.h"

#include <QFuture>
#include <QList>
#include <QLocale>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// The window's language, "nl_NL" or "en_US". The code is the formatting service's default locale
// (IntlLocale), so every formatter without an explicit locale follows it. initLocale settles it
// from the stored choice "userlocale" (read through the application object), else the system's
// language, else "nl_NL". User-interface thread only; traces into the logger "ZDLocaleModel".
class ZDLocaleModel : public ZDChangeNotifier {
public:
    static inline const QString cookieKey = QStringLiteral("userlocale");
    static inline const QString dutch = QStringLiteral("nl_NL");
    static inline const QString english = QStringLiteral("en_US");

    using ApplicationFinder = std::function<std::shared_ptr<IApplication>()>;

    // findApplication reaches the application object when initLocale runs; by default the one
    // above the navigator, else the one in the service locator (so a stored choice is never lost
    // because the window is not built yet).
    explicit ZDLocaleModel(ApplicationFinder findApplication = {});

    // The current code: the default locale, or the system's while none is set.
    QString locale() const;
    // A code other than "nl_NL" and "en_US" counts as "nl_NL". Choosing the current default does
    // nothing; another code becomes the default and notifies twice (now, and after the
    // helper's refresh), both deferred.
    void setLocale(const QString &code);

    QString language() const;   // before the first "_"
    QString country() const;    // after the last "_"
    QLocale localeObject() const;

    std::shared_ptr<IIntlHelper> intlHelper() const { return m_intlHelper; }

    static std::vector<ZDLocaleInfo> locales();  // nl_NL, en_US
    static QList<QLocale> supportedLocales();    // in the same order

    // Called once by the shell, not waited for. Ends with a supported code and one notification.
    QFuture<void> initLocale();

    // "en_US" stays; a longer text becomes its first two characters, "_" and its last two.
    static QString normalizeLocale(const QString &code);

private:
    QFuture<void> ON_LocaleFound(const QString &systemLocale);

    ApplicationFinder m_findApplication;
    std::shared_ptr<IIntlHelper> m_intlHelper;
};
