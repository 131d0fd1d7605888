/*
 * Wraps QtKeychain's asynchronous jobs in QFutures. Each write or read makes a job that deletes
 * itself, and the job's finished signal settles a promise that it shares with the connected
 * lambda, so the future outlives the call. The answer comes through the thread's event loop, so
 * the future finishes only after control returns there.
 */
#include "credential_store.h"

#include "credential_store_exception.h"

#include "foundation/logging/logger.h"

#include "zd_build_config.h"

#include <qt6keychain/keychain.h>

#include <QPromise>

#include <memory>

namespace {

Logger &logger() { return Logger::get(QStringLiteral("CredentialStore")); }

}  // namespace

CredentialStore::CredentialStore(QString service) : m_service(std::move(service)) {}

QString CredentialStore::defaultService() { return QStringLiteral(ZD_BUILD_NAME); }

QFuture<void> CredentialStore::write(const QString &key, const QString &secret) const
{
    // Held by a shared pointer because the lambda outlives this function and a QPromise cannot be
    // copied.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    auto *job = new QKeychain::WritePasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);  // never a plain-text copy in a settings file
    job->setKey(key);
    job->setTextData(secret);
    // The job is the connection's context, so the connection ends when the auto-deleted job goes.
    QObject::connect(job, &QKeychain::Job::finished, job, [promise, key](QKeychain::Job *finished) {
        if (finished->error() != QKeychain::NoError) {
            const QString reason = QStringLiteral("Not stored, no credential store took it: ") + key + QStringLiteral(" (")
                                   + finished->errorString() + QLatin1Char(')');
            logger().warning(reason);
            // Set before finish, so a caller waiting on the future sees the failure instead of an
            // empty success.
            promise->setException(std::make_exception_ptr(CredentialStoreException(reason.toStdString())));
        }
        promise->finish();
    });
    job->start();
    return promise->future();
}

QFuture<std::optional<QString>> CredentialStore::read(const QString &key) const
{
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    auto *job = new QKeychain::ReadPasswordJob(m_service);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    QObject::connect(job, &QKeychain::Job::finished, job, [promise, key](QKeychain::Job *finished) {
        std::optional<QString> secret;
        // A missing entry gives none without a warning; any other error also gives none, but logs
        // the key and never the secret.
        if (finished->error() == QKeychain::NoError)
            secret = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
        else if (finished->error() != QKeychain::EntryNotFound)
            logger().warning(QStringLiteral("Not read from the credential store: ") + key + QStringLiteral(" (")
                             + finished->errorString() + QLatin1Char(')'));
        promise->addResult(secret);
        promise->finish();
    });
    job->start();
    return promise->future();
}
