#pragma once

#include <QFuture>
#include <QString>

#include <optional>

// Secrets in the platform's credential store (QtKeychain: the Secret Service of the desktop
// session, the macOS Keychain, the Windows Credential Store), under one service name. Nothing is
// ever written anywhere else: without a reachable store a secret is not kept at all, and a
// WARNING on the logger "CredentialStore" says so without the secret. User-interface thread only:
// the store answers through the thread's event loop.
class CredentialStore {
public:
    explicit CredentialStore(QString service = defaultService());

    const QString &service() const { return m_service; }
    // The program's build name.
    static QString defaultService();

    // Finishes once the store holds the secret under the key, or fails with
    // CredentialStoreException when no store took it.
    QFuture<void> write(const QString &key, const QString &secret) const;
    // The secret under the key; none when there is none or no store answered (the latter with a
    // WARNING).
    QFuture<std::optional<QString>> read(const QString &key) const;

private:
    QString m_service;
};
