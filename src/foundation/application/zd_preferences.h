#pragma once

#include <QFuture>
#include <QString>
#include <QVariant>

#include <optional>
#include <stdexcept>

// A preference store that could not be written or read.
class PreferenceStoreException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The per-user key-value preference store (QSettings), opened afresh on each call so that every
// thread sees what the others stored. The store writes its file through a temporary file that
// replaces the old one, so an interrupted write never leaves a half-written file.
// Each operation has finished, successfully or with PreferenceStoreException, when it returns.
class ZDPreferences {
public:
    // Stores the text under the key; the future finishes once the store has written it.
    static QFuture<void> set(const QString &key, const QString &value);
    // The text under the key, or none.
    static QFuture<std::optional<QString>> getString(const QString &key);
    // The stored value under the key, of whatever kind it was stored as, or none.
    static QFuture<std::optional<QVariant>> get(const QString &key);

    // An INI file to use in place of the platform's per-user store (tests, portable setups);
    // the empty text returns to the platform's store.
    static void setStoreFile(const QString &path);
};
