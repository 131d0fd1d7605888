#pragma once

#include "app/backup/backup_file_writer.h"
#include "app/backup/backup_info.h"
#include "app/run/norvo_order_limits_korvel_worker_parameters.h"
#include "backend/gateway/request_failure.h"
#include "spreadsheet/ordered_map.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

class JsonObject;

// One run of the order-limits application on the background worker's thread: restores the limits of
// a restore sheet, or collects, backs up and patches the limits of the customer's shop files from
// a patch sheet. Every line goes to the run's reply port; a problem with one row is a line, never a
// failure. The run fails (throws) only when the customer cannot be read or the backup cannot be
// written, and then before anything is saved.
//
// Requests go one at a time on this thread. Abort (an AbortEvent on the run's abort port, heard
// on the sending thread) writes "Abort processing" at once, and the stages stop before their next
// row; the row under way is finished with all its requests, and the backup stage still writes
// everything collected. A request still unanswered `abortGrace` after Abort is cut (through the
// thread's RequestAbortFlag), so that a hung back end cannot hold the run; the row's later
// requests then stay unsent. A request cut or left unsent so is never reported as the back end's
// failure: its line says what is known (a cut save's outcome is unknown).
class NorvoOrderLimitsKorvelWorker {
public:
    struct Options {
        // After each item, to pace the requests and the window's updates.
        std::chrono::milliseconds pause{150};
        // The time in the backup file's name.
        BackupFileWriter::Clock clock = &QDateTime::currentDateTime;
        // How long after Abort a request may still take before it is cut.
        std::chrono::milliseconds abortGrace{3000};
    };

    explicit NorvoOrderLimitsKorvelWorker(std::shared_ptr<NorvoOrderLimitsKorvelWorkerParameters> parameters);
    NorvoOrderLimitsKorvelWorker(std::shared_ptr<NorvoOrderLimitsKorvelWorkerParameters> parameters, Options options);

    // Registers the run's back-end values in this thread's service locator, sends RegisterEvent,
    // the header lines and the dry-run banner, runs the four stages and the closing banner. The
    // registrations are removed and the abort port is closed on every way out, a failure included.
    void run();

    bool aborted() const { return m_aborted.load(); }
    const QStringList &errors() const { return m_errors; }
    const QStringList &warnings() const { return m_warnings; }
    const OrderedMap<QString, QStringList> &idsByArticle() const { return m_idsByArticle; }
    const OrderedMap<QString, BackupInfo> &backupInfos() const { return m_backupInfos; }

    NorvoOrderLimitsKorvelWorker(const NorvoOrderLimitsKorvelWorker &) = delete;
    NorvoOrderLimitsKorvelWorker &operator=(const NorvoOrderLimitsKorvelWorker &) = delete;

private:
    void notifyDryRun();
    void restoreData();
    void collectData();
    void backupData();
    void patchData();

    void restoreRow(const RestoreData &row);
    // Collect: the search's answer for one row; the ids of one answer.
    void collectAnswer(const QString &article, const QString &quantityText, qint64 quantity, const QStringList &ids);
    std::optional<qint64> collectId(const QString &article, const QString &id);
    // Patch: one file of a row, against its notes.
    void patchRecord(const QString &article, const QString &quantityText, qint64 quantity, const QString &id,
                     const BackupInfo &noted, bool onlyFile);
    // The error line of a request that failed: `ifAborted` when it was cut or not sent because of
    // Abort, `ifNotFound` for the back end's own error answer, else `otherwise` with the cause.
    void sendFailure(const RequestFailure &failure, const QString &ifAborted, const QString &ifNotFound,
                     const QString &otherwise);
    // The error line of a save that failed: the back end's refusal, or what is known of its
    // outcome; `before` says which limit the record held before (and how to get it back).
    void sendSaveFailure(const QString &article, const QString &id, const RequestFailure &failure,
                         const QString &before, const QString &verb);

    void frame(const QString &title, const QString &crumb, int stage, int stages);
    void sendPlain(const QString &text);
    void sendOk(const QString &text);
    void sendError(const QString &text);    // also counted in errors
    void sendWarning(const QString &text);  // also counted in warnings
    void sendItemProgress(int value, int total);
    void pause();

    std::shared_ptr<NorvoOrderLimitsKorvelWorkerParameters> m_parameters;
    Options m_options;
    std::atomic<bool> m_aborted{false};  // set on the thread that sends the abort
    QStringList m_errors;
    QStringList m_warnings;
    OrderedMap<QString, QStringList> m_idsByArticle;
    OrderedMap<QString, BackupInfo> m_backupInfos;
    // What the collect stage made of one patch row.
    struct CollectedRow {
        // The quantity, when the row passed (its quantity was accepted and its search answered).
        // A row without it is never patched, whatever other row collected its article.
        std::optional<qint64> quantity;
        // Why its search failed, when it failed for another cause than the back end's answer
        // that it found nothing: the patch stage then says that, not "record not found".
        std::optional<RequestFailure> searchFailure;
    };
    std::vector<CollectedRow> m_collected;
};
