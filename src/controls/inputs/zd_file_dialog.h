#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// What the single-file selector asks of the file-open dialog.
struct ZDFileDialogRequest {
    QString startFolder;
    QString typeLabel;       // the name of the one type group, "Spreadsheet"
    QStringList extensions;  // without the point
};

// The seam in front of the platform's file-open dialog: the program uses ZDQtFileDialog, tests a
// fake. openFile may run a nested event loop, in which the caller can be destroyed.
class ZDFileDialog {
public:
    virtual ~ZDFileDialog() = default;
    // The chosen file's path, none when the user cancelled. Throws std::exception on failure.
    virtual std::optional<QString> openFile(QWidget *parent, const ZDFileDialogRequest &request) = 0;
};
