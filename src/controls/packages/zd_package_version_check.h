#pragma once

#include "zd_package_server_client.h"

#include "foundation/ordering/single_shot_timer.h"
#include "foundation/versions/zd_build_version.h"
#include "manifest/installer_type.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The newer-version check behind the build-version line. Five seconds after schedule() it asks
// the package server for the newest version of the program (by the build name of the record),
// sends the server a usage record (build name, version number, login name, host name, platform)
// and, when a newer version with an installer for this computer exists, offers the download link
// (the package page) with the label "Download " and the version.
//
// The requests run on the package server client's own threads (libcurl, bounded by the
// environment's time-outs), never on the global thread pool; their answers come back to the UI
// thread through this object, so an answer that arrives after it was destroyed is dropped and a
// request in flight is aborted. Every failure is written to the debug output and ends the
// check quietly. The widget that shows the link owns one of these as its child.
class ZDPackageVersionCheck : public QObject {
    Q_OBJECT
public:
    // What the check takes from the machine and the program; tests replace parts of it.
    struct Environment {
        std::function<QString()> baseUrl;                   // kPackageHostedUrl(); may throw
        std::function<std::optional<QString>()> loginName;  // PlatformUtil::username()
        std::function<QString()> hostName;                  // the computer's local host name
        std::function<InstallerType()> installerType;       // InstallerType::fromPlatform()
        QString platform;                                   // the record's last segment
        SingleShotTimer::Starter startTimer = SingleShotTimer::qtStarter();
        std::chrono::milliseconds delay{5000};
        ZDPackageServerClient::Limits limits;  // connect 10 s, whole request 30 s
        // Both on in the program: whether versions are compared (and the link can be offered) and
        // whether the usage record is sent.
        bool compareVersions = true;
        bool sendUsageRecord = true;

        static Environment system();
    };

    explicit ZDPackageVersionCheck(QObject *parent = nullptr);
    ZDPackageVersionCheck(Environment environment, QObject *parent = nullptr);
    ~ZDPackageVersionCheck() override;

    // Schedules one check after the delay; the build-version record (the provided one, or the
    // default record) is read when the check runs. Every call schedules its own check.
    void schedule(std::function<ZDBuildVersion()> buildVersion);
    // Cancels the checks not yet started (the control left the screen).
    void cancelPending();

    // The offered link: both none until a newer version with an installer was found; then set
    // together and kept.
    const std::optional<QString> &downloadAddress() const { return m_downloadAddress; }
    const std::optional<QString> &downloadLabel() const { return m_downloadLabel; }

    // The package page of a build name (base address, "/packages/" and the encoded name), for
    // ZDPackagePage and the download link. Throws like the base address and for an unusable one.
    static QString packagePageAddress(const QString &baseUrl, const QString &buildName);

signals:
    void downloadOffered(const QString &address, const QString &label);
    // A check has nothing more in flight (also after a failure); for tests and diagnostics.
    void checkEnded();

private:
    struct Run;
    void run(const ZDBuildVersion &record);
    void checkResponse(const std::shared_ptr<Run> &run, const ZDPackageServerClient::Reply &reply);
    void sendRecord(const std::shared_ptr<Run> &run, const QByteArray &recordUrl);
    void offer(const std::shared_ptr<Run> &run, const QString &latest);
    template <class Handler>
    void request(const std::shared_ptr<Run> &run, int method, const QByteArray &url, Handler handler);
    void finishStep(const std::shared_ptr<Run> &run);
    static void debug(const QString &text);

    Environment m_environment;
    std::vector<SingleShotTimer::Cancel> m_pending;
    std::shared_ptr<std::atomic_bool> m_abort = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // answers check it on the UI thread
    std::optional<QString> m_downloadAddress;
    std::optional<QString> m_downloadLabel;
};
