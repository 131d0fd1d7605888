#include "norvo_order_limits_korvel_worker.h"

#include "app/run/order_limit.h"
#include "app/sheets/record_text.h"
#include "backend/bus/vertx_event_bus.h"
#include "backend/config/i_configuration.h"
#include "backend/gateway/request_abort_flag.h"
#include "backend/persisters/customer_persister.h"
#include "backend/persisters/file_persister.h"
#include "backend/users/zd_api_user_model.h"
#include "foundation/json/json_value.h"
#include "foundation/platform/service_locator.h"
#include "runner/failure/programming_error.h"
#include "runner/ports/reply_port_extension.h"
#include "runner/worker/abort_port.h"

#include <QSet>

#include <functional>
#include <stdexcept>
#include <thread>

namespace {

const QString customerName = QStringLiteral("Norvo");
const QString shopFolder = QStringLiteral("/Shop/");

// The run's values in this thread's service locator, where the requests read them; removed again
// (in the order registered) however the run ends, so that the next run can register its own.
class Registrations {
public:
    explicit Registrations(const NorvoOrderLimitsKorvelWorkerParameters &parameters)
    {
        try {
            add(parameters.configuration);
            add(parameters.vertxEventBus);
            add(parameters.userModel);
        } catch (...) {
            removeAll();
            throw;
        }
    }
    ~Registrations() { removeAll(); }
    Registrations(const Registrations &) = delete;
    Registrations &operator=(const Registrations &) = delete;

private:
    template <class T>
    void add(const std::shared_ptr<T> &value)
    {
        ServiceLocator::instance().registerSingleton<T>(value);
        m_removals.push_back([] { ServiceLocator::instance().unregister<T>(); });
    }
    void removeAll()
    {
        for (const auto &remove : m_removals)
            remove();
        m_removals.clear();
    }

    std::vector<std::function<void()>> m_removals;
};

// The header lines' labels: padded with blanks to 16 characters.
QString label(const char *text) { return QString::fromLatin1(text).leftJustified(16); }

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// "media_land, media_formaat, media_omschrijving" of a file record; a missing value reads "null".
QString descriptionOf(const JsonObject &record)
{
    return RecordText::oneLine(record.value(QStringLiteral("media_land")).toString() + QStringLiteral(", ")
                   + record.value(QStringLiteral("media_formaat")).toString() + QStringLiteral(", ")
                   + record.value(QStringLiteral("media_omschrijving")).toString());
}

// The end of a row's quantity line for a quantity that is not read.
QString rejected(OrderLimit::Verdict verdict)
{
    switch (verdict) {
    case OrderLimit::Verdict::notWhole:
        return QStringLiteral(" is not a whole number");
    case OrderLimit::Verdict::outOfRange:
        return QStringLiteral(" is out of range");
    default:
        return QStringLiteral(" is not a numeric value");
    }
}

RequestOutcome<FilePersisterGetFileByIdResult> fileById(const QString &id)
{
    FilePersisterGetFileByIdParameters parameters;
    parameters.file(id);
    parameters.withFingerprint(false);
    return filePersister().GetFileById(parameters);
}

}  // namespace

NorvoOrderLimitsKorvelWorker::NorvoOrderLimitsKorvelWorker(
    std::shared_ptr<NorvoOrderLimitsKorvelWorkerParameters> parameters)
    : NorvoOrderLimitsKorvelWorker(std::move(parameters), Options())
{
}

NorvoOrderLimitsKorvelWorker::NorvoOrderLimitsKorvelWorker(
    std::shared_ptr<NorvoOrderLimitsKorvelWorkerParameters> parameters, Options options)
    : m_parameters(std::move(parameters)), m_options(std::move(options))
{
    if (!m_parameters || !m_parameters->norvoOrderLimitsKorvelText)
        throw ProgrammingError(QStringLiteral("The order-limits worker needs its parameters and texts"));
}

void NorvoOrderLimitsKorvelWorker::run()
{
    const NorvoOrderLimitsKorvelWorkerParameters &p = *m_parameters;
    m_aborted = false;
    m_errors.clear();
    m_warnings.clear();
    m_idsByArticle.clear();
    m_backupInfos.clear();
    m_collected.clear();

    // The listener runs on the thread that sends the abort (see AbortPort): it touches only the
    // reply port, the atomic flag and the request flag, which are safe from there.
    const ReplyPort port = p.sendPort();
    const SimpleRunnerText *texts = &p.simpleRunnerText();
    const std::shared_ptr<RequestAbortFlag> requestAbort = ServiceLocator::instance().maybeGet<RequestAbortFlag>();
    const std::chrono::milliseconds grace = m_options.abortGrace;
    AbortPort abortPort([this, port, texts, requestAbort, grace](const AbortEvent &) {
        ReplyPortExtension::sendError(port, texts->abortProcessing());
        m_aborted = true;
        // The row under way is finished with all its requests; only one that the back end leaves
        // unanswered past the grace is cut, so that a hung back end cannot hold the run.
        if (requestAbort)
            requestAbort->abortAfter(grace);
    });
    // Declared after the port: removed first, then the port closes.
    const Registrations registrations(p);
    port.send(RegisterEvent{abortPort.sendPort()});

    sendPlain(label("File:") + QStringLiteral("File: '") + p.file + QLatin1Char('\''));
    sendPlain(label("Sheet:") + p.sheet);
    sendPlain(label("Patch items:") + QString::number(p.patchData.size()));
    sendPlain(label("Restore items:") + QString::number(p.restoreData.size()));
    notifyDryRun();
    restoreData();
    collectData();
    backupData();
    patchData();
    notifyDryRun();
}

void NorvoOrderLimitsKorvelWorker::notifyDryRun()
{
    if (!m_parameters->dryRun)
        return;
    // The banner is not a remark about a row: not counted in warnings.
    const ReplyPort &port = m_parameters->sendPort();
    const QString stars(80, QLatin1Char('*'));
    ReplyPortExtension::sendWarning(port, QStringLiteral("."));
    ReplyPortExtension::sendWarning(port, stars);
    ReplyPortExtension::sendWarning(port, m_parameters->norvoOrderLimitsKorvelText->dryRunDescription());
    ReplyPortExtension::sendWarning(port, stars);
}

void NorvoOrderLimitsKorvelWorker::restoreData()
{
    const QList<RestoreData> &rows = m_parameters->restoreData;
    if (rows.isEmpty())
        return;
    frame(QStringLiteral("RESTORE"), QStringLiteral("Restore"), 1, 1);
    for (qsizetype i = 0; i < rows.size() && !m_aborted; ++i) {
        sendItemProgress(int(i + 1), int(rows.size()));
        restoreRow(rows[i]);
        pause();
    }
}

void NorvoOrderLimitsKorvelWorker::restoreRow(const RestoreData &row)
{
    const QString &a = row.articleNumber;
    const QString &r = row.rid;
    const QString &q = row.orderAmount;
    // The quantity is read as strictly as in the collect stage: a text such as "10K" or "12.5"
    // must not put a different number into the back end.
    const OrderLimit::Quantity quantity = OrderLimit::readQuantity(q);
    if (quantity.verdict != OrderLimit::Verdict::number) {
        sendError(a + QStringLiteral(": ") + r + QStringLiteral(": ") + quoted(q) + rejected(quantity.verdict));
        return;
    }
    const auto read = fileById(r);
    if (read.isError()) {
        const QString record = a + QStringLiteral(": record ") + r;
        sendFailure(read.error().failure, record + QStringLiteral(" not restored because of Abort"),
                    record + QStringLiteral(" not found in database"), record + QStringLiteral(" not read"));
        return;
    }
    JsonObject record = read.result().json;
    const std::optional<qint64> current = OrderLimit::ofRecord(record);
    // A limit that is no whole number is shown as it is, and always differs.
    const QString c = current ? QString::number(*current) : record.value(OrderLimit::fieldName()).toString();
    if (current == quantity.value) {
        sendWarning(a + QStringLiteral(": ") + r + QStringLiteral(": nothing to do, already set at ") + q);
        return;
    }
    record.set(OrderLimit::fieldName(), quantity.value);
    const QString change = a + QStringLiteral(": ") + r + QStringLiteral(": ") + c + QStringLiteral(" -> ") + q;
    if (m_parameters->dryRun) {
        sendPlain(change + QStringLiteral(" not restored because of dry-run"));
        return;
    }
    const auto saved = filePersister().Save(FilePersisterSaveParameters::fromMap(record));
    if (saved.isError()) {
        sendSaveFailure(a, r, saved.error().failure, QStringLiteral("it held ") + c + QStringLiteral(" before"),
                        QStringLiteral("restored"));
        return;
    }
    sendPlain(change + QStringLiteral(" restored"));
}

void NorvoOrderLimitsKorvelWorker::collectData()
{
    const QList<PatchData> &rows = m_parameters->patchData;
    if (rows.isEmpty())
        return;
    m_collected.assign(rows.size(), CollectedRow{});
    frame(QStringLiteral("COLLECT"), QStringLiteral("Collect"), 1, 3);
    if (m_aborted)
        return;  // no row would be handled

    CustomerPersisterGetCustomerByNameParameters customerParameters;
    customerParameters.name(customerName);
    const auto customer = customerPersister().GetCustomerByName(customerParameters);
    if (customer.isError()) {
        const RequestFailure &failure = customer.error().failure;
        if (failure.isAbort()) {
            // The stage stops as before any row; the backup that follows holds no record.
            sendError(QStringLiteral("The customer %1 was not read because of Abort").arg(customerName));
            return;
        }
        // The back end's own error answer says as much as "not found" says of a row.
        const QString cause = failure.isErrorAnswer() ? QStringLiteral("not found") : failure.describe();
        const QString message = QStringLiteral("The customer %1 could not be read from the back end: %2");
        throw std::runtime_error(message.arg(customerName, cause).toStdString());
    }
    // Without its id every search would ask for another customer's files, or for none.
    const JsonValue rid = customer.result().json.value(QStringLiteral("@rid"));
    if (!rid.isString() || rid.asString().isEmpty())
        throw std::runtime_error("The customer record of Norvo has no \"@rid\"");
    const QString customerRid = rid.asString();

    for (qsizetype i = 0; i < rows.size() && !m_aborted; ++i) {
        const QString &a = rows[i].articleNumber;
        const QString &q = rows[i].orderAmount;
        const qsizetype errorsBefore = m_errors.size();
        const qsizetype warningsBefore = m_warnings.size();
        sendItemProgress(int(i + 1), int(rows.size()));

        const OrderLimit::Quantity quantity = OrderLimit::readQuantity(q);
        if (quantity.verdict != OrderLimit::Verdict::number) {
            sendError(a + QStringLiteral(": ") + quoted(q) + rejected(quantity.verdict));
            continue;
        }
        if (quantity.value <= 0) {
            sendError(a + QStringLiteral(": ") + quoted(q) + QStringLiteral(" must be larger than zero"));
            continue;
        }

        FilePersisterGetFilesByNameParameters search;
        search.customer(customerRid);
        search.name(a + QStringLiteral(".pdf"));
        const auto found = filePersister().GetFilesByName(search);
        const std::optional<QStringList> ids = found.isOk() ? found.result().ids() : std::nullopt;
        if (!ids) {
            // An answer without a list of ids is as unreadable as a broken reply.
            const RequestFailure failure =
                found.isError() ? found.error().failure : RequestFailure(RequestFailure::Kind::UnreadableReply);
            sendFailure(failure, a + QStringLiteral(": not searched because of Abort"),
                        a + QStringLiteral(": not found"), a + QStringLiteral(": search failed"));
            if (!failure.isErrorAnswer())
                m_collected[size_t(i)].searchFailure = failure;
        } else {
            m_collected[size_t(i)].quantity = quantity.value;
            collectAnswer(a, q, quantity.value, *ids);
        }
        if (m_errors.size() == errorsBefore && m_warnings.size() == warningsBefore)
            sendPlain(a);
        pause();
    }
}

void NorvoOrderLimitsKorvelWorker::collectAnswer(const QString &article, const QString &quantityText, qint64 quantity,
                                                 const QStringList &ids)
{
    if (m_idsByArticle.contains(article))
        sendError(article + QStringLiteral(": already processed (duplicate)"));
    else
        m_idsByArticle.insert(article, ids);
    if (ids.isEmpty()) {
        sendWarning(article + QStringLiteral(": no files found"));
        return;
    }

    QList<qint64> amounts;
    for (const QString &id : ids) {
        if (const std::optional<qint64> amount = collectId(article, id)) {
            amounts.append(*amount);
        } else if (!m_backupInfos.contains(id)) {
            // Never patched: the patch stage works only on ids with notes.
            m_idsByArticle.find(article)->removeAll(id);
        }
    }
    if (amounts.isEmpty())
        return;
    if (QSet<qint64>(amounts.begin(), amounts.end()).size() > 1) {
        QStringList numbers;
        for (const qint64 amount : amounts)
            numbers.append(QString::number(amount));
        sendWarning(article + QStringLiteral(": not all items have the same amount [") + numbers.join(QStringLiteral(", "))
                    + QLatin1Char(']'));
    } else if (amounts.first() == quantity) {
        sendWarning(article + QStringLiteral(": nothing to do, already set at ") + quantityText);
    }
}

std::optional<qint64> NorvoOrderLimitsKorvelWorker::collectId(const QString &article, const QString &id)
{
    FilePersisterGetPhysicalPathFragmentByIdParameters pathParameters;
    pathParameters.file(id);
    const auto path = filePersister().GetPhysicalPathFragmentById(pathParameters);
    std::optional<QString> fragment;
    if (path.isOk()) {
        try {
            fragment = path.result().pathFragment();
        } catch (const JsonTypeError &) {
            // a "pathFragment" that is no text: as unreadable as a broken reply
        }
    }
    if (!fragment) {
        sendFailure(path.isError() ? path.error().failure : RequestFailure(RequestFailure::Kind::UnreadableReply),
                    article + QStringLiteral(": record ") + id + QStringLiteral(" not read because of Abort"),
                    article + QStringLiteral(": physical path not found for ") + id,
                    article + QStringLiteral(": physical path not read for ") + id);
        return std::nullopt;
    }
    if (!fragment->startsWith(shopFolder)) {
        sendWarning(article + QStringLiteral(": record not in shop folder (") + *fragment + QLatin1Char(')'));
        return std::nullopt;
    }
    const auto read = fileById(id);
    if (read.isError()) {
        const QString record = article + QStringLiteral(": record ") + id;
        sendFailure(read.error().failure, record + QStringLiteral(" not read because of Abort"),
                    record + QStringLiteral(" not found"), record + QStringLiteral(" not read"));
        return std::nullopt;
    }
    const JsonObject &record = read.result().json;
    const std::optional<qint64> limit = OrderLimit::ofRecord(record);
    if (!limit) {
        // A backup holds whole numbers: this limit could not be given back, so it is not changed.
        sendError(article + QStringLiteral(": record ") + id + QStringLiteral(" has a limit that is not a whole number (")
                  + RecordText::oneLine(record.value(OrderLimit::fieldName()).toString()) + QLatin1Char(')'));
        return std::nullopt;
    }
    if (!m_backupInfos.contains(id))
        m_backupInfos.insert(id, BackupInfo{id, article, *limit, descriptionOf(record)});
    return limit;
}

void NorvoOrderLimitsKorvelWorker::backupData()
{
    const NorvoOrderLimitsKorvelWorkerParameters &p = *m_parameters;
    if (p.patchData.isEmpty())
        return;
    // Made before anything is written, so that a dry run shows the name a real run would use.
    BackupFileWriter backup(p.file, p.sheet, m_options.clock);
    sendPlain(QStringLiteral("."));
    ReplyPortExtension::sendInfo(p.sendPort(), QStringLiteral("BACKUP"));
    sendPlain(QStringLiteral("."));
    sendPlain(QStringLiteral("File: ") + backup.name());
    sendPlain(QStringLiteral("."));
    ReplyPortExtension::sendBreadCrumb(p.sendPort(), QStringLiteral("Backup"));
    ReplyPortExtension::sendProgress(p.sendPort(), 2, 3);

    // Not aborted: once begun, every collected record is written. A failure throws and fails the
    // run, so that the patch stage never runs without a complete backup.
    if (!p.dryRun)
        backup.open();
    int position = 0;
    for (const auto &[id, info] : m_backupInfos) {
        if (!p.dryRun)
            backup.write(info);
        sendItemProgress(++position, int(m_backupInfos.size()));
        sendPlain(info.articleNumber + QStringLiteral(": ") + QString::number(info.amount) + QStringLiteral(", ")
                  + info.description);
        pause();
    }
    if (p.dryRun)
        return;
    backup.commit();
    // The backup is whole under its name; a hidden part file that stayed beside it is only said.
    if (!backup.partLeftOver().isEmpty())
        sendWarning(backup.partLeftOver());
}

void NorvoOrderLimitsKorvelWorker::patchData()
{
    const NorvoOrderLimitsKorvelWorkerParameters &p = *m_parameters;
    const QList<PatchData> &rows = p.patchData;
    if (rows.isEmpty())
        return;
    frame(QStringLiteral("PATCH"), QStringLiteral("Patch"), 3, 3);
    int total = 0;
    for (const auto &[article, ids] : m_idsByArticle)
        total += int(ids.size());
    int position = 1;

    for (qsizetype i = 0; i < rows.size() && !m_aborted; ++i) {
        const QString &a = rows[i].articleNumber;
        const QString &q = rows[i].orderAmount;
        const QStringList *listed = m_idsByArticle.find(a);
        // A row that the collect stage rejected is never saved, even when another row collected
        // its article.
        const CollectedRow collected = size_t(i) < m_collected.size() ? m_collected[size_t(i)] : CollectedRow{};
        if (collected.searchFailure) {
            // Its records may well exist: what is known is that they could not be looked for.
            sendError(a + QStringLiteral(": not saved, search failed: ") + collected.searchFailure->describe());
            continue;
        }
        if (!listed || !collected.quantity) {
            sendError(a + QStringLiteral(": record not found"));
            continue;
        }
        const qint64 quantity = *collected.quantity;
        const QStringList ids = *listed;
        if (ids.size() > 1)
            sendOk(a);
        for (const QString &id : ids) {
            sendItemProgress(position++, total);
            const BackupInfo *noted = m_backupInfos.find(id);
            if (!noted)
                throw ProgrammingError(QStringLiteral("No notes for record %1 of %2").arg(id, a));
            patchRecord(a, q, quantity, id, *noted, ids.size() == 1);
            pause();
        }
    }
}

void NorvoOrderLimitsKorvelWorker::patchRecord(const QString &article, const QString &quantityText, qint64 quantity,
                                               const QString &id, const BackupInfo &noted, bool onlyFile)
{
    if (noted.amount == quantity) {
        sendWarning(article + QStringLiteral(": nothing to do, already set at ") + quantityText + QStringLiteral(", ")
                    + noted.description);
        return;
    }
    const auto read = fileById(id);
    if (read.isError()) {
        // Not read means not saved: what the user needs to know about this file.
        const QString record = article + QStringLiteral(": record ") + id;
        sendFailure(read.error().failure, record + QStringLiteral(" not saved because of Abort"),
                    record + QStringLiteral(" not found"), record + QStringLiteral(" not read"));
        return;
    }
    JsonObject record = read.result().json;
    record.set(OrderLimit::fieldName(), quantity);
    // No change line after a failed save: it would report a change that did not happen.
    if (!m_parameters->dryRun) {
        const auto saved = filePersister().Save(FilePersisterSaveParameters::fromMap(record));
        if (saved.isError()) {
            sendSaveFailure(article, id, saved.error().failure,
                            QStringLiteral("the backup holds ") + QString::number(noted.amount), QStringLiteral("saved"));
            return;
        }
    }
    const QString change = article + QStringLiteral(": ") + QString::number(noted.amount) + QStringLiteral(" -> ")
                           + quantityText + QStringLiteral(", ") + noted.description;
    if (onlyFile)
        sendOk(change);
    else
        sendPlain(change);
}

void NorvoOrderLimitsKorvelWorker::sendFailure(const RequestFailure &failure, const QString &ifAborted,
                                               const QString &ifNotFound, const QString &otherwise)
{
    if (failure.isAbort())
        sendError(ifAborted);
    else if (failure.isErrorAnswer())
        sendError(ifNotFound);
    else
        sendError(otherwise + QStringLiteral(": ") + failure.describe());
}

void NorvoOrderLimitsKorvelWorker::sendSaveFailure(const QString &article, const QString &id,
                                                   const RequestFailure &failure, const QString &before,
                                                   const QString &verb)
{
    const QString record = article + QStringLiteral(": record ") + id;
    if (failure.isErrorAnswer())
        sendError(article + QStringLiteral(": save to database failed"));  // the back end refused it
    else if (failure.kind() == RequestFailure::Kind::CutByAbort)
        sendError(record + QStringLiteral(": save cut off by Abort, outcome unknown (") + before + QLatin1Char(')'));
    else if (failure.kind() == RequestFailure::Kind::NotSentByAbort)
        sendError(record + QStringLiteral(" not ") + verb + QStringLiteral(" because of Abort"));
    else if (!failure.mayHaveArrived())
        sendError(record + QStringLiteral(" not ") + verb + QStringLiteral(": ") + failure.describe());
    else  // sent, but no answer that says what became of it
        sendError(record + QStringLiteral(": save outcome unknown, ") + failure.describe() + QStringLiteral(" (")
                  + before + QLatin1Char(')'));
}

void NorvoOrderLimitsKorvelWorker::frame(const QString &title, const QString &crumb, int stage, int stages)
{
    const ReplyPort &port = m_parameters->sendPort();
    sendPlain(QStringLiteral("."));
    ReplyPortExtension::sendInfo(port, title);
    sendPlain(QStringLiteral("."));
    ReplyPortExtension::sendBreadCrumb(port, crumb);
    ReplyPortExtension::sendProgress(port, stage, stages);
}

void NorvoOrderLimitsKorvelWorker::sendPlain(const QString &text) { m_parameters->sendPort().send(text); }

void NorvoOrderLimitsKorvelWorker::sendOk(const QString &text)
{
    m_parameters->sendPort().send(ZDLogInfo(ErrorSeverity::ok, text));
}

void NorvoOrderLimitsKorvelWorker::sendError(const QString &text)
{
    m_errors.append(text);
    ReplyPortExtension::sendError(m_parameters->sendPort(), text);
}

void NorvoOrderLimitsKorvelWorker::sendWarning(const QString &text)
{
    m_warnings.append(text);
    ReplyPortExtension::sendWarning(m_parameters->sendPort(), text);
}

void NorvoOrderLimitsKorvelWorker::sendItemProgress(int value, int total)
{
    m_parameters->sendPort().send(ProgressEvent{value, total, true});
}

void NorvoOrderLimitsKorvelWorker::pause()
{
    if (m_options.pause.count() > 0)
        std::this_thread::sleep_for(m_options.pause);
}
