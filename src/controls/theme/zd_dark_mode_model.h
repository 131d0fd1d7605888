#pragma once

#include "foundation/state/zd_change_notifier.h"
#include "theme_mode.h"

#include <QFuture>
#include <QString>

// Light or dark for the whole window, kept across runs under the preference "theme.mode"
// ("light" or "dark"). Light at construction; load() applies the stored mode. User-interface
// thread only.
class ZDDarkModeModel : public ZDChangeNotifier {
public:
    static inline const QString preferenceKey = QStringLiteral("theme.mode");

    ThemeMode mode() const { return m_mode; }

    // Reads "theme.mode": "light" or "dark" that differs from the mode toggles it (which writes it
    // back and notifies); nothing stored or any other value changes nothing. The future finishes
    // when that is done, and fails when the store cannot be read.
    QFuture<void> load();

    // Flips the mode, stores its name without waiting for the write, and notifies (deferred).
    // A failed write leaves the new mode in place.
    void toggleMode();

private:
    ThemeMode m_mode = ThemeMode::light;
};
