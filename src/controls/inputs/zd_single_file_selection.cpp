/*
 * Runs one file choice as a chain on the UI thread. select reads the remembered folder
 * asynchronously, chooseFrom opens the dialog synchronously, and store writes the folder and then
 * the path before emitting selected. m_running spans the whole chain, from the press to the last
 * write, while m_busy covers only the dialog. Continuations are given m_alive, and a QPointer
 * guards the code that runs after the dialog's nested event loop.
 */
#include "zd_single_file_selection.h"

#include "zd_file_selector_rules.h"

#include "foundation/logging/logger.h"
#include "foundation/logging/zd_tracer_mixin.h"
#include "foundation/ordering/ui_continuation.h"
#include "foundation/text/file_extension.h"

#include <QFuture>
#include <QWidget>

#include <exception>

namespace {

Logger &logger() { return Logger::get(QStringLiteral("ZDSingleFileSelector")); }

// Turns a captured failure into log text: the what() of a std::exception, read as UTF-8, or
// "unknown failure" for anything else.
QString textOf(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

}  // namespace

ZDSingleFileSelection::ZDSingleFileSelection(Settings settings, std::shared_ptr<ZDFileDialog> dialog, QObject *parent)
    : QObject(parent), m_settings(std::move(settings)), m_dialog(std::move(dialog))
{
}

void ZDSingleFileSelection::select(IApplication &application, QWidget *dialogParent)
{
    // A second press while any step of the chain is still pending is dropped.
    if (m_running)
        return;
    m_running = true;
    IApplication *app = &application;
    // Held as a QPointer, so a dialog parent destroyed before the folder arrives is passed on as
    // null.
    QPointer<QWidget> parent(dialogParent);
    continueOnUiThread(application.getCookie(kLastFolderKey), m_alive,
              [this, app, parent](QFuture<QString> remembered) {
                  QString folder;
                  try {
                      folder = remembered.result();
                  } catch (...) {
                      fail(textOf(std::current_exception()));
                      // Cleared here because no later step would clear it. Busy was never set, so
                      // a failed read leaves the frame undimmed and a later press can try again.
                      m_running = false;
                      return;
                  }
                  chooseFrom(app, folder, parent);
              });
}

void ZDSingleFileSelection::chooseFrom(IApplication *application, const QString &remembered,
                                       QPointer<QWidget> dialogParent)
{
    setBusy(true);
    std::optional<QString> chosen;
    QPointer<ZDSingleFileSelection> self(this);
    try {
        const QString start = ZDFileSelectorRules::startFolder(remembered);
        // A throw from the start folder or from the dialog is caught below, logged, and then
        // treated like a cancel.
        chosen = m_dialog->openFile(dialogParent, {start, m_settings.typeLabel, m_settings.extensions});
    } catch (...) {
        if (!self)
            return;
        fail(textOf(std::current_exception()));
        chosen.reset();
    }
    // The dialog's nested event loop may have destroyed this selection.
    if (!self)
        return;
    setBusy(false);
    // A cancel ends the chain without touching the shown file or the preferences.
    if (!chosen) {
        m_running = false;
        return;
    }
    setFile(*chosen);
    store(application, *chosen);
}

void ZDSingleFileSelection::showFile(const std::optional<QString> &path)
{
    // An equal path is skipped so that fileChanged is not emitted without a change.
    if (m_running || path == m_file)
        return;
    setFile(path);
}

void ZDSingleFileSelection::setFile(const std::optional<QString> &path)
{
    m_file = path;
    // None clears both the name and the path to "", which the selector reads as no file.
    m_fileName = path ? FileExtension::getName(*path) : QString();
    m_filePath = path ? FileExtension::resolvedPath(*path) : QString();
    emit fileChanged();
}

void ZDSingleFileSelection::store(IApplication *application, const QString &path)
{
    // The file is handed over whether or not the preferences could be written: the frame already
    // shows it, and a frame that names a file the caller never got would mislead the user. A
    // failed write is an error line and only costs the remembered folder.
    const QString fileKey = m_settings.cookieKey + QStringLiteral(".file");
    // The path write starts only after the folder write has finished, and selected is emitted only
    // after both.
    continueOnUiThread(application->setCookie(kLastFolderKey, FileExtension::parentPath(path)), m_alive,
                       [this, application, path, fileKey](QFuture<void> folderStored) {
                           reportFailedWrite(folderStored);
                           continueOnUiThread(application->setCookie(fileKey, path), m_alive,
                                              [this, path](QFuture<void> fileStored) {
                                                  reportFailedWrite(fileStored);
                                                  // The chain ends here, so the next press starts a
                                                  // new selection.
                                                  m_running = false;
                                                  emit selected(path);
                                              });
                       });
}

void ZDSingleFileSelection::reportFailedWrite(QFuture<void> &write, const SourceLocation &location)
{
    try {
        // waitForFinished rethrows an exception stored in the future, and it is logged here
        // instead of escaping the continuation.
        write.waitForFinished();
    } catch (...) {
        fail(textOf(std::current_exception()), location);
    }
}

void ZDSingleFileSelection::setBusy(bool busy)
{
    // busyChanged is emitted only on a real change.
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged(busy);
}

void ZDSingleFileSelection::fail(const QString &text, const SourceLocation &location)
{
    ZDTracerMixin::error(logger(), text, location);
}
