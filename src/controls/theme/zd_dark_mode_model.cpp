/*
 * Loads the stored light-or-dark choice into the model and flips it on request, writing each new
 * mode back to the preferences store and notifying listeners.
 */
#include "zd_dark_mode_model.h"

#include "foundation/application/zd_preferences.h"

#include <QPromise>

QFuture<void> ZDDarkModeModel::load()
{
    QPromise<void> done;
    QFuture<void> future = done.future();
    done.start();
    try {
        // The store answers at once (its futures are finished when returned).
        const std::optional<QVariant> stored = ZDPreferences::get(preferenceKey).result();
        if (stored && stored->typeId() == QMetaType::QString) {
            const QString name = stored->toString();
            // Toggling rather than assigning reuses toggleMode's write-back and notification.
            if ((name == themeModeName(ThemeMode::light) || name == themeModeName(ThemeMode::dark)) &&
                name != themeModeName(m_mode))
                toggleMode();
        }
    } catch (...) {
        // A throwing read turns into a failed future instead of an exception out of load();
        // finish() still runs.
        done.setException(std::current_exception());
    }
    done.finish();
    return future;
}

void ZDDarkModeModel::toggleMode()
{
    m_mode = m_mode == ThemeMode::light ? ThemeMode::dark : ThemeMode::light;
    ZDPreferences::set(preferenceKey, themeModeName(m_mode));  // not waited for
    notifyListeners();
}
