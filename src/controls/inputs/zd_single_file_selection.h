#pragma once

#include "zd_file_dialog.h"

#include "foundation/application/i_application.h"
#include "foundation/logging/source_location.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

// The state and the button handler of the single-file selector, free of widgets: the selector
// widget owns one (as its child), shows fileName()/filePath(), dims itself while busy() and calls
// select() from its button. Everything runs on the UI thread.
class ZDSingleFileSelection : public QObject {
    Q_OBJECT
public:
    static inline const QString kLastFolderKey = QStringLiteral("last.folder");

    struct Settings {
        QString cookieKey;       // the chosen file's path is stored under this key + ".file"
        QStringList extensions;  // without the point
        QString typeLabel;       // the dialog's type group name
    };

    ZDSingleFileSelection(Settings settings, std::shared_ptr<ZDFileDialog> dialog, QObject *parent = nullptr);

    // A selector rebuilt with other settings keeps its state.
    void setSettings(Settings settings) { m_settings = std::move(settings); }

    bool busy() const { return m_busy; }
    const QString &fileName() const { return m_fileName; }  // "" until a file is chosen
    const QString &filePath() const { return m_filePath; }  // the resolved path, "" until chosen
    const std::optional<QString> &file() const { return m_file; }

    // The button's handler. Reads "last.folder" through the application, turns busy on, finds the
    // start folder, opens the dialog, turns busy off; after a choice it keeps the file, stores its
    // folder under "last.folder" and its path under cookieKey + ".file", then emits selected(),
    // also when a write failed (an error line). A cancel, or a failure of the dialog or of the
    // start folder (logged as an error line), stores nothing. Presses while a selection runs do nothing. When this object is destroyed during the
    // dialog, nothing further happens.
    void select(IApplication &application, QWidget *dialogParent);

    // Shows a file that the owner holds (none: no file), so that the selector never names another
    // file than the one its owner works on, for instance after the owner could not read a choice.
    // Stores and calls nothing. Ignored while a choice is under way: that choice is shown.
    void showFile(const std::optional<QString> &path);

signals:
    void busyChanged(bool busy);
    void fileChanged();                   // fileName() and filePath() changed together
    void selected(const QString &path);   // the caller's onSelected

private:
    void chooseFrom(IApplication *application, const QString &remembered, QPointer<QWidget> dialogParent);
    void store(IApplication *application, const QString &path);
    // An error line when the finished preference write failed.
    static void reportFailedWrite(QFuture<void> &write, const SourceLocation &location = SourceLocation::current());
    void setFile(const std::optional<QString> &path);
    void setBusy(bool busy);
    // An error line on the logger "ZDSingleFileSelector": the caller's name, the text in parentheses.
    static void fail(const QString &text, const SourceLocation &location = SourceLocation::current());

    Settings m_settings;
    std::shared_ptr<ZDFileDialog> m_dialog;
    bool m_running = false;
    bool m_busy = false;
    QString m_fileName;
    QString m_filePath;
    std::optional<QString> m_file;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);  // continuations check it
};
