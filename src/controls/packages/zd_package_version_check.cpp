/*
 * Runs one newer-version check per scheduled timer. When the timer fires, run() builds the
 * information and usage-record addresses and requests the package information. That handler calls
 * checkResponse(), which may request the installer and then call offer(), and sendRecord(). Each
 * request goes through request(), which counts it in the run's shared Run and lets finishStep()
 * emit checkEnded when the count returns to zero. m_alive and m_abort are shared with the client
 * and the continuations so that destruction drops late answers and stops requests in flight.
 */
#include "zd_package_version_check.h"

#include "zd_package_server_client.h"
#include "zd_package_server_paths.h"
#include "zd_version_texts.h"

#include "foundation/platform/platform_util.h"
#include "foundation/ordering/ui_continuation.h"
#include "foundation/versions/package_hosted_url.h"
#include "foundation/versions/sem_version.h"
#include "manifest/zd_manifest.h"

#include <QDebug>
#include <QFuture>
#include <QSysInfo>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using Reply = ZDPackageServerClient::Reply;
using Json = nlohmann::json;

// The answer's body as a JSON object, or none: only answers whose content type is JSON are
// decoded, and only a JSON object counts.
std::optional<Json> jsonObject(const Reply &reply)
{
    // Case-insensitive: "application/json; charset=utf-8" and "application/problem+json" pass,
    // "text/plain" does not.
    const QByteArray type = reply.contentType.toLower();
    if (!type.startsWith("application/json") && !type.contains("+json"))
        return std::nullopt;
    // With exceptions off, a malformed body parses to a discarded value, which fails is_object()
    // below, so a bad body gives none instead of a throw.
    Json doc = Json::parse(reply.body.constData(), reply.body.constData() + reply.body.size(), nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    return doc;
}

// A null or non-object input gives null, so chained calls like member(member(body, a), b) stop
// quietly at the first missing level.
const Json *member(const Json *object, const char *key)
{
    if (!object || !object->is_object())
        return nullptr;
    const auto it = object->find(key);
    return it == object->end() ? nullptr : &*it;
}

std::optional<QString> textMember(const Json *object, const char *key)
{
    const Json *value = member(object, key);
    if (!value || !value->is_string())
        return std::nullopt;
    // A present but non-string value, such as a number, counts as absent.
    return QString::fromStdString(value->get<std::string>());
}

}  // namespace

// State of one check, shared by all its handlers. base is read once, so every request of the run
// and the offered link use the same address. inFlight counts requests started but not yet
// finished.
struct ZDPackageVersionCheck::Run {
    ZDBuildVersion record;
    QString base;
    int inFlight = 0;
};

ZDPackageVersionCheck::Environment ZDPackageVersionCheck::Environment::system()
{
    Environment environment;
    // Each value is fetched when a check runs, not when the environment is built; only platform is
    // fixed here.
    environment.baseUrl = [] { return kPackageHostedUrl(); };
    environment.loginName = [] { return PlatformUtil::username(); };
    environment.hostName = [] { return QSysInfo::machineHostName(); };
    environment.installerType = [] { return InstallerType::fromPlatform(); };
    environment.platform = ZDPackageServerPaths::platformName();
    return environment;
}

ZDPackageVersionCheck::ZDPackageVersionCheck(QObject *parent) : ZDPackageVersionCheck(Environment::system(), parent) {}

ZDPackageVersionCheck::ZDPackageVersionCheck(Environment environment, QObject *parent)
    : QObject(parent), m_environment(std::move(environment))
{
}

ZDPackageVersionCheck::~ZDPackageVersionCheck()
{
    // Requests in flight end within a few tens of milliseconds; their answers are dropped.
    m_alive.reset();
    // m_alive goes first so continuations already see the object as gone. The abort flag, shared
    // with the client, then stops requests in flight, and cancelling the pending timers keeps new
    // checks from starting.
    m_abort->store(true);
    cancelPending();
}

void ZDPackageVersionCheck::schedule(std::function<ZDBuildVersion()> buildVersion)
{
    m_pending.push_back(m_environment.startTimer(m_environment.delay, [this, buildVersion = std::move(buildVersion)] {
        // Starts as the default record, so an empty function checks the default record.
        ZDBuildVersion record = ZDBuildVersion::defaultVersion();
        try {
            if (buildVersion)
                record = buildVersion();
        } catch (const std::exception &e) {
            debug(QString::fromUtf8(e.what()));
            emit checkEnded();
            return;
        }
        run(record);
    }));
}

void ZDPackageVersionCheck::cancelPending()
{
    // The vector is moved out before the handles are called, so a handle that schedules again
    // cannot change the vector being walked.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto &cancel : pending)
        if (cancel)
            cancel();
}

QString ZDPackageVersionCheck::packagePageAddress(const QString &baseUrl, const QString &buildName)
{
    // Throws std::invalid_argument from address() for an unusable base.
    return QString::fromLatin1(ZDPackageServerPaths::address(baseUrl, ZDPackageServerPaths::packagePage(buildName)));
}

void ZDPackageVersionCheck::debug(const QString &text) { qDebug().noquote() << "ZDPackageVersion:" << text; }

template <class Handler>
void ZDPackageVersionCheck::request(const std::shared_ptr<Run> &run, int method, const QByteArray &url, Handler handler)
{
    // Counted before the request starts, and handlers start their follow-ups before their own
    // finishStep. After the information answer, for example, the record and installer requests
    // raise the count to 3, and that step's finishStep lowers it to 2, not 0.
    ++run->inFlight;
    const auto kind = static_cast<ZDPackageServerClient::Method>(method);
    continueOnUiThread(
        ZDPackageServerClient::start(kind, url, m_abort, m_environment.limits), m_alive, [this, run, handler = std::move(handler)](QFuture<Reply> finished) {
            try {
                // Every exception from a handler is caught, so finishStep always runs and
                // checkEnded still fires after a failure.
                handler(finished.result());
            } catch (const std::exception &e) {
                debug(QString::fromUtf8(e.what()));
            } catch (...) {
                debug(QStringLiteral("unknown failure"));
            }
            finishStep(run);
        });
}

void ZDPackageVersionCheck::finishStep(const std::shared_ptr<Run> &run)
{
    // Each run counts separately, so overlapping checks each emit their own checkEnded.
    if (--run->inFlight == 0)
        emit checkEnded();
}

void ZDPackageVersionCheck::run(const ZDBuildVersion &record)
{
    auto state = std::make_shared<Run>();
    state->record = record;
    QByteArray infoUrl;
    QByteArray recordUrl;
    try {
        state->base = m_environment.baseUrl();
        // A missing login name becomes "--" instead of an empty segment.
        const QString login = m_environment.loginName().value_or(QStringLiteral("--"));
        // Both addresses are built before any request, so an unusable base ends the check with no
        // request at all.
        infoUrl = ZDPackageServerPaths::address(state->base, ZDPackageServerPaths::packageInfo(record.buildName));
        recordUrl = ZDPackageServerPaths::address(
            state->base, ZDPackageServerPaths::usageRecord(record.buildName, ZDVersionTexts::versionNumber(record.version),
                                                           login, m_environment.hostName(), m_environment.platform));
    } catch (const std::exception &e) {
        debug(QString::fromUtf8(e.what()));
        emit checkEnded();
        return;
    }
    request(state, static_cast<int>(ZDPackageServerClient::Method::Get), infoUrl,
            [this, state, infoUrl, recordUrl](const Reply &reply) {
                // No record after a failed information request.
                if (!reply.ok()) {
                    debug(reply.failureText(infoUrl));
                    return;
                }
                // Only a 200 answer is compared. Any other status that ok() accepts skips the
                // comparison but still sends the record.
                if (reply.status == 200 && m_environment.compareVersions) {
                    try {
                        checkResponse(state, reply);
                    } catch (const std::exception &e) {
                        debug(QString::fromUtf8(e.what()));  // the record is still sent
                    }
                }
                // The record is sent only after the information answer, so it can run alongside
                // the installer request.
                if (m_environment.sendUsageRecord)
                    sendRecord(state, recordUrl);
            });
}

void ZDPackageVersionCheck::sendRecord(const std::shared_ptr<Run> &run, const QByteArray &recordUrl)
{
    // The handler does not capture this; debug() is static.
    request(run, static_cast<int>(ZDPackageServerClient::Method::Put), recordUrl, [recordUrl](const Reply &reply) {
        if (!reply.ok())
            debug(reply.failureText(recordUrl));
    });
}

void ZDPackageVersionCheck::checkResponse(const std::shared_ptr<Run> &run, const Reply &reply)
{
    // An answer that is not a JSON object ends the comparison silently, with no offer.
    const std::optional<Json> body = jsonObject(reply);
    if (!body)
        return;
    // Only the last word of the version text is compared: "Version 1.4.0" gives "1.4.0".
    const SemVersion running = SemVersion::parse(ZDVersionTexts::versionNumber(run->record.version));
    // The body is expected as {"latest":{"tessary":{...}}}; a missing level leaves tessary null.
    const Json *tessary = member(member(&*body, "latest"), "tessary");
    // With no version member, latest equals running and the comparison below returns without an
    // offer. A non-string version throws instead, which the information handler catches while
    // still sending the record.
    QString latestText = running.toString();
    if (const Json *version = member(tessary, "version")) {
        if (!version->is_string())
            throw std::invalid_argument("The latest version is not a text.");
        latestText = QString::fromStdString(version->get<std::string>());
    }
    const SemVersion latest = SemVersion::parse(latestText);
    // Only a strictly newer version continues: running 1.4.0 against latest 1.5.0 goes on, against
    // 1.4.0 it returns.
    if (!(running < latest))
        return;

    // The manifest is filled as a model: texts of the answer are never read as YAML.
    ZDManifest manifest;
    manifest.name.value = textMember(tessary, "name");
    manifest.version.value = latest;
    manifest.description.value = textMember(tessary, "description");
    // The installer's file name depends on the manifest's name and version and on this computer's
    // installer type.
    const QString installerFile = manifest.getInstallerFile(m_environment.installerType()).fileName();
    const QByteArray url = ZDPackageServerPaths::address(
        run->base, ZDPackageServerPaths::installer(run->record.buildName, latest.toString(), installerFile));
    request(run, static_cast<int>(ZDPackageServerClient::Method::Get), url,
            [this, run, url, latestText](const Reply &installer) {
                // A 404 answer means no installer for this computer: the check ends without a
                // debug line. answered() separates such an answer from no answer at all.
                if (installer.answered() && installer.status == 404)
                    return;
                if (!installer.ok()) {
                    debug(installer.failureText(url));
                    return;
                }
                // A 200 answer must carry a JSON object body to count. Other statuses that ok()
                // accepts offer at once.
                if (installer.status == 200 && !jsonObject(installer))
                    return;
                offer(run, latestText);
            });
}

void ZDPackageVersionCheck::offer(const std::shared_ptr<Run> &run, const QString &latest)
{
    // Later offers overwrite both values, while the widget keeps the link it built first.
    m_downloadAddress = packagePageAddress(run->base, run->record.buildName);
    m_downloadLabel = QStringLiteral("Download ") + latest;
    emit downloadOffered(*m_downloadAddress, *m_downloadLabel);
}
