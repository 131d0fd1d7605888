#include "my_form_parameters_provider.h"

#include "app/sheets/sheet_columns.h"
#include "foundation/json/json_value.h"
#include "foundation/logging/uncaught_error_handler.h"
#include "foundation/ordering/event_bus.h"
#include "foundation/ordering/ui_continuation.h"
#include "foundation/platform/service_locator.h"
#include "foundation/text/file_extension.h"
#include "runner/events/form_clear_event.h"
#include "runner/events/form_error_event.h"
#include "runner/events/form_info_event.h"
#include "runner/failure/failure.h"
#include "runner/shell/my_form_is_valid_provider.h"
#include "spreadsheet/duplicate_headers_exception.h"
#include "spreadsheet/json_to_mapped_enum.h"
#include "spreadsheet/missing_headers_exception.h"
#include "spreadsheet/missing_sheets_exception.h"
#include "spreadsheet/spreadsheet.h"

#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <stdexcept>

struct MyFormParametersProvider::Reading {
    std::optional<FileStamp> stamp;  // taken before reading, so that a change while reading shows later
    std::optional<QString> failure;  // the spreadsheet could not be read: nothing else is set
    QStringList sheets;
    // With a sheet: the restore attempt, and the patch attempt when the first gave no records.
    std::optional<QString> restoreFailure;
    QList<RestoreData> restoreData;
    std::optional<QString> patchFailure;
    QList<PatchData> patchData;
};

namespace {

const QString fileKey = QStringLiteral("file");
const QString sheetKey = QStringLiteral("sheet");
const QString dryRunKey = QStringLiteral("dry-run");

// One parse attempt: its records, or the failure's text. The parser's three failures read
// "MissingHeadersException({PatchDataHeaders.orderAmount})"; anything else by its message.
template <class Parser, class Record, class Header>
QList<Record> attempt(const Spreadsheet &spreadsheet, const QString &sheet, const OrderedMap<QString, QString> &columns,
                      const QList<Header> &headers, std::optional<QString> &failure)
{
    try {
        Parser parser(&Record::fromRow, jsonToMappedEnum<Header>(columns, headers), {{sheet, SheetNames::nothing}},
                      spreadsheet, SheetNames::nothing);
        return parser.parse();
    } catch (const MissingSheetsException &e) {
        failure = e.toString();
    } catch (const MissingHeadersException &e) {
        failure = e.toString();
    } catch (const DuplicateHeadersException &e) {
        failure = e.toString();
    } catch (...) {
        failure = Failure::capture(std::current_exception()).text;
    }
    return {};
}

}  // namespace

MyFormParametersProvider::MyFormParametersProvider(ContextLookup lookup) : m_lookup(std::move(lookup)) {}

MyFormParametersProvider::~MyFormParametersProvider() = default;

const OrderedMap<QString, QString> &MyFormParametersProvider::jsonPatchColumnMapDefinition()
{
    static const OrderedMap<QString, QString> map{{SheetColumns::articleNumber(), QStringLiteral("articleNumber")},
                                                  {SheetColumns::orderAmount(), QStringLiteral("orderAmount")}};
    return map;
}

const OrderedMap<QString, QString> &MyFormParametersProvider::jsonRestoreColumnMapDefinition()
{
    static const OrderedMap<QString, QString> map{{SheetColumns::rid(), QStringLiteral("rid")},
                                                  {SheetColumns::articleNumber(), QStringLiteral("articleNumber")},
                                                  {SheetColumns::orderAmount(), QStringLiteral("orderAmount")}};
    return map;
}

std::optional<MyFormParametersProvider::FileStamp> MyFormParametersProvider::stampOf(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists())
        return std::nullopt;
    return FileStamp{info.size(), info.lastModified()};
}

MyFormParametersProvider::Reading MyFormParametersProvider::read(const QString &file, const std::optional<QString> &sheet)
{
    Reading reading;
    const std::optional<FileStamp> stamp = stampOf(file);
    reading.stamp = stamp;
    try {
        Spreadsheet spreadsheet(file);
        spreadsheet.readSync();
        reading.sheets = spreadsheet.getSheets();
        if (!sheet)
            return reading;
        reading.restoreData = attempt<RestoreDataParser, RestoreData>(
            spreadsheet, *sheet, jsonRestoreColumnMapDefinition(), restoreDataHeadersValues(), reading.restoreFailure);
        if (reading.restoreData.isEmpty())
            reading.patchData = attempt<PatchDataParser, PatchData>(
                spreadsheet, *sheet, jsonPatchColumnMapDefinition(), patchDataHeadersValues(), reading.patchFailure);
    } catch (...) {
        reading = Reading{};
        reading.stamp = stamp;
        reading.failure = Failure::capture(std::current_exception()).text;
    }
    return reading;
}

bool MyFormParametersProvider::isValid() const
{
    return !isReading() && file() && m_sheet && (!m_patchData.isEmpty() || !m_restoreData.isEmpty());
}

void MyFormParametersProvider::setFile(FormFile file)
{
    if (!file)
        return;  // a chosen file only; clear() forgets the file
    enqueue([this, file] {
        readThen(*file, std::nullopt, [this, file](const Reading &reading) {
            if (reading.failure) {
                fireError(*reading.failure);  // nothing of the form has changed
                // The validation asked for behind this choice must not clear that error line and
                // report the old file's records again as if the choice had been read.
                m_fileChoiceFailed = true;
                return;
            }
            fireClear();
            m_sheets = reading.sheets;
            m_sheet.reset();
            forgetRecords();
            const bool isNew = file != this->file();
            FormParametersProvider::setFile(file);  // stores it, restores the form-state file, notifies
            if (!isNew)
                notifyListeners();
        });
    });
}

void MyFormParametersProvider::setSheet(const QString &name)
{
    enqueue([this, name] {
        if (m_sheet && *m_sheet == name) {
            stepDone();
            return;
        }
        m_sheet = name;
        forgetRecords();
        if (!file()) {
            notifyListeners();
            stepDone();
            return;
        }
        // Read again: the file may have changed since it was chosen.
        readThen(*file(), name, [this](const Reading &reading) { applySheet(reading); });
    });
}

void MyFormParametersProvider::forgetRecords()
{
    m_patchData.clear();
    m_restoreData.clear();
    m_readStamp.reset();
    m_sheetHasNoRows = false;
}

void MyFormParametersProvider::applySheet(const Reading &reading)
{
    m_readStamp = reading.stamp;
    if (reading.failure) {
        fireError(*reading.failure);
    } else {
        fireClear();
        if (reading.restoreFailure)
            fireError(*reading.restoreFailure);
        m_restoreData = reading.restoreData;
        if (m_restoreData.isEmpty()) {
            // Only the last attempt's failure stays in the log.
            fireClear();
            if (reading.patchFailure)
                fireError(*reading.patchFailure);
            m_patchData = reading.patchData;
            // Read without a failure and still nothing: a header and no row below it.
            m_sheetHasNoRows = m_patchData.isEmpty() && !reading.patchFailure;
        }
    }
    notifyListeners();
}

void MyFormParametersProvider::setDryRun(bool flag)
{
    if (flag == m_dryRun)
        return;
    m_dryRun = flag;
    notifyListeners();
}

bool MyFormParametersProvider::doValidate(QWidget *context)
{
    const std::shared_ptr<MyFormIsValidProvider> validity = m_lookup.validity(context);
    if (isReading()) {
        m_pendingValidation = PendingValidation{context, m_lookup.asObject(context), context != nullptr};
        validity->setValid(false);
        return false;
    }
    const bool valid = isValid();
    validity->setValid(valid);
    const auto bus = ServiceLocator::instance().maybeGet<EventBus>();
    if (bus && (!m_patchData.isEmpty() || !m_restoreData.isEmpty())) {
        const NorvoOrderLimitsKorvelText &texts = m_lookup.texts(context);
        bus->fire(FormClearEvent{});
        bus->fire(FormInfoEvent{!m_patchData.isEmpty() ? texts.patchDataItemsRead(m_patchData.size())
                                                       : texts.restoreDataItemsRead(m_restoreData.size()),
                                ErrorSeverity::info});
    } else if (bus && m_sheetHasNoRows) {
        bus->fire(FormClearEvent{});
        bus->fire(FormErrorEvent{m_lookup.texts(context).sheetHoldsNoRows()});
    }
    return valid;
}

void MyFormParametersProvider::doPrepareStart(QWidget *context, std::function<void(bool)> proceed)
{
    if (!isValid()) {
        proceed(true);  // doValidate says why it cannot run
        return;
    }
    const std::optional<FileStamp> now = stampOf(*file());
    if (!now) {
        // The records stay: a Start after the file is back runs them, if it is as it was.
        fireError(m_lookup.texts(context).spreadsheetIsGone(*file()));
        proceed(false);
        return;
    }
    if (now == m_readStamp) {
        proceed(true);
        return;
    }
    // The records must come from the file as it is now. Start stays off while it is read, and
    // proceeds to the validation, which reports the fresh count (or nothing, after an error line).
    m_lookup.validity(context)->setValid(false);
    enqueue([this, proceed = std::move(proceed)] {
        forgetRecords();
        readThen(
            *file(), m_sheet,
            [this](const Reading &reading) {
                if (reading.failure)
                    fireClear();  // the count of the records forgotten goes too
                else
                    m_sheets = reading.sheets;
                applySheet(reading);
            },
            [proceed] { proceed(true); });
    });
}

JsonObject MyFormParametersProvider::toJson() const
{
    JsonObject map;
    map.set(fileKey, file() ? JsonValue(FileExtension::resolvedPath(*file())) : JsonValue());
    map.set(sheetKey, m_sheet ? JsonValue(*m_sheet) : JsonValue());
    map.set(dryRunKey, m_dryRun);
    return map;
}

void MyFormParametersProvider::fromJson(const JsonObject &map)
{
    const JsonValue storedFile = map.value(fileKey);
    if (storedFile.isNull())
        return;
    // Checked before anything changes, so that a rejected file leaves the form as it was.
    if (!storedFile.isString())
        throw std::invalid_argument("The form state's \"file\" is not a text");
    const JsonValue storedSheet = map.value(sheetKey);
    if (!storedSheet.isString())
        throw std::invalid_argument("The form state's \"sheet\" is not a text");
    const JsonValue storedDryRun = map.value(dryRunKey);
    if (!storedDryRun.isNull() && !storedDryRun.isBool())
        throw std::invalid_argument("The form state's \"dry-run\" is neither true nor false");

    // The sheet names stay those just read from the chosen spreadsheet: a form-state file copied
    // along with its spreadsheet names the old place, and must not offer another file's sheets.
    fireClear();
    m_sheet.reset();
    forgetRecords();
    setSheet(storedSheet.asString());
    setDryRun(storedDryRun.isBool() ? storedDryRun.asBool() : m_dryRun);
}

void MyFormParametersProvider::enqueue(Step step)
{
    const bool wasIdle = !isReading();
    m_steps.push_back(std::move(step));
    if (wasIdle) {
        notifyListeners();  // the view goes inert while reading
        runNextStep();
    }
}

void MyFormParametersProvider::runNextStep()
{
    if (m_stepRunning || m_steps.empty())
        return;
    Step step = std::move(m_steps.front());
    m_steps.pop_front();
    m_stepRunning = true;
    step();
}

void MyFormParametersProvider::stepDone()
{
    m_stepRunning = false;
    if (!m_steps.empty()) {
        runNextStep();
        return;
    }
    notifyListeners();
    const bool fileChoiceFailed = std::exchange(m_fileChoiceFailed, false);
    if (std::optional<PendingValidation> pending = std::exchange(m_pendingValidation, std::nullopt)) {
        if (pending->hadContext && !pending->alive)
            return;  // the widget that asked is gone
        try {
            if (fileChoiceFailed)
                m_lookup.validity(pending->context)->setValid(isValid());  // nothing reported again
            else
                doValidate(pending->context);
        } catch (...) {
            UncaughtErrorHandler::report(std::current_exception());
        }
    }
}

void MyFormParametersProvider::readThen(const QString &file, const std::optional<QString> &sheet,
                                        std::function<void(const Reading &)> apply, std::function<void()> afterwards)
{
    QFuture<Reading> future = QtConcurrent::run([file, sheet] { return read(file, sheet); });
    continueOnUiThread(future, std::weak_ptr<int>(m_alive),
                       [this, apply = std::move(apply), afterwards = std::move(afterwards)](QFuture<Reading> done) {
                           try {
                               apply(done.result());
                           } catch (...) {
                               UncaughtErrorHandler::report(std::current_exception());
                           }
                           stepDone();
                           if (afterwards)
                               afterwards();
                       });
}

void MyFormParametersProvider::fireClear()
{
    if (const auto bus = ServiceLocator::instance().maybeGet<EventBus>())
        bus->fire(FormClearEvent{});
}

void MyFormParametersProvider::fireError(const QString &message)
{
    if (const auto bus = ServiceLocator::instance().maybeGet<EventBus>())
        bus->fire(FormErrorEvent{message});
}
