#pragma once

#include "app/text/norvo_order_limits_korvel_text.h"
#include "app/sheets/patch_data.h"
#include "app/sheets/restore_data.h"
#include "runner/shell/form_parameters_provider.h"
#include "spreadsheet/ordered_map.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class MyFormIsValidProvider;
class QWidget;

// The order-limits form: the chosen spreadsheet, its sheet names, the chosen sheet, the dry-run flag
// and the patch or restore records read from that sheet. Its form-state file holds "file", "sheet"
// and "dry-run". What it read, or why it read nothing, goes to the run log as form events on the
// event bus registered in this thread's service locator. User-interface thread only.
//
// Spreadsheets are read off the user-interface thread, so that a large file does not freeze the
// window. Every change (setFile, setSheet, and the sheet a form-state file restores) is applied in
// the order asked, each after the reading of the one before; the form events keep the order they
// would have if everything were read at once. While a change is under way isReading() is true, the
// form is not valid, and a doValidate() asked for in that time runs again when the last change
// has been applied (with the same context, unless that widget is gone by then). Nothing here
// throws out of setFile or setSheet: a file that cannot be read or a sheet that cannot be parsed
// is an error line of the form, and so is a sheet with a header and no rows below it.
//
// At Start (doPrepareStart) the spreadsheet's size and modification time are compared with those
// it had when its records were read: a changed file is read again and its fresh records are
// validated before the run; a file that is gone is an error line and no run.
//
// The view: file() / isEmpty(), sheets(), sheet(), dryRun(), patchData().size() and
// restoreData().size(), isReading(); setFile(makeFormFile(path)) then doValidate(context) when a
// spreadsheet is chosen, setSheet(name) then doValidate(context) when a sheet is chosen,
// setDryRun(flag) from the check box; addListener() to hear of every change.
class MyFormParametersProvider : public FormParametersProvider {
public:
    // What doValidate reads at its place in the window: the form-validity flag and the
    // application's texts in the active language. The widget side reads both through the context.
    struct ContextLookup {
        std::function<std::shared_ptr<MyFormIsValidProvider>(QWidget *context)> validity;
        std::function<const NorvoOrderLimitsKorvelText &(QWidget *context)> texts;
        // The context as the QObject it is (a validation asked for while reading runs later, and
        // only while its context lives).
        std::function<QObject *(QWidget *context)> asObject;
    };

    explicit MyFormParametersProvider(ContextLookup lookup);
    ~MyFormParametersProvider() override;

    bool dryRun() const { return m_dryRun; }
    const std::optional<QString> &sheet() const { return m_sheet; }
    const std::optional<QStringList> &sheets() const { return m_sheets; }
    const QList<PatchData> &patchData() const { return m_patchData; }
    const QList<RestoreData> &restoreData() const { return m_restoreData; }

    bool isEmpty() const { return !file(); }
    bool isNotEmpty() const { return !isEmpty(); }
    // A change is being read or waits for its turn.
    bool isReading() const { return m_stepRunning || !m_steps.empty(); }
    // A file, a sheet and at least one record, and nothing being read.
    bool isValid() const;

    // Reads the spreadsheet's sheet names; then stores the file, forgets sheet and records, and
    // restores sheet and dry-run flag from the form-state file beside it.
    void setFile(FormFile file) override;
    // Reads the sheet: a restore sheet when it has "@rid", "artikelnr." and "max. bestel. Hoev.",
    // else a patch sheet. The same name as the chosen sheet changes nothing.
    void setSheet(const QString &name);
    void setDryRun(bool flag);

    // A valid form whose file changed since it was read reads it again (sheet names and records)
    // and then proceeds; one whose file is gone reports so and does not proceed, and stays valid
    // with its records, so that a Start after the file is back (as it was) runs them. Anything
    // else proceeds at once.
    void doPrepareStart(QWidget *context, std::function<void(bool proceed)> proceed) override;
    // Sets the form-validity flag and reports the number of records read, or that the chosen
    // sheet holds no rows.
    bool doValidate(QWidget *context) override;
    JsonObject toJson() const override;
    // "file" missing or null restores nothing. The sheet names stay those of the chosen spreadsheet,
    // whatever path "file" names. Throws when "sheet" is not a text or "dry-run" not a boolean.
    void fromJson(const JsonObject &map) override;

    // Header text to the name of the column's enumeration value.
    static const OrderedMap<QString, QString> &jsonPatchColumnMapDefinition();
    static const OrderedMap<QString, QString> &jsonRestoreColumnMapDefinition();

private:
    // The size and modification time of a file as it was read; none when it was not there.
    struct FileStamp {
        qint64 size = 0;
        QDateTime modified;
        bool operator==(const FileStamp &) const = default;
    };
    static std::optional<FileStamp> stampOf(const QString &file);

    // What reading the spreadsheet gave, as plain values made on a pool thread.
    struct Reading;
    static Reading read(const QString &file, const std::optional<QString> &sheet);

    using Step = std::function<void()>;  // calls stepDone() when its change is applied
    void enqueue(Step step);
    void runNextStep();
    void stepDone();
    // apply runs when the reading is in, then the next change; afterwards runs after that.
    void readThen(const QString &file, const std::optional<QString> &sheet, std::function<void(const Reading &)> apply,
                  std::function<void()> afterwards = {});
    void applySheet(const Reading &reading);
    void forgetRecords();
    void fireClear();
    void fireError(const QString &message);

    ContextLookup m_lookup;
    bool m_dryRun = true;
    std::optional<QString> m_sheet;
    std::optional<QStringList> m_sheets;
    QList<PatchData> m_patchData;
    QList<RestoreData> m_restoreData;
    std::optional<FileStamp> m_readStamp;  // of the reading that gave the records
    bool m_sheetHasNoRows = false;          // the chosen sheet was read and gave no row, and no failure

    std::deque<Step> m_steps;
    bool m_stepRunning = false;
    struct PendingValidation {
        QWidget *context = nullptr;
        QPointer<QObject> alive;  // the context, watched
        bool hadContext = false;
    };
    std::optional<PendingValidation> m_pendingValidation;
    bool m_fileChoiceFailed = false;  // a chosen file could not be read since the last step ran dry
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // readings applied only while it lives
};
