/*
 * Opens Qt's file-open dialog with no title, in the request's start folder and filtered to its
 * extensions; the empty path that a cancel returns becomes none.
 */
#include "zd_qt_file_dialog.h"

#include "zd_file_selector_rules.h"

#include <QFileDialog>

std::optional<QString> ZDQtFileDialog::openFile(QWidget *parent, const ZDFileDialogRequest &request)
{
    const QString path = QFileDialog::getOpenFileName(
        parent, QString(), request.startFolder,
        ZDFileSelectorRules::nameFilter(request.typeLabel, request.extensions), nullptr,
        QFileDialog::HideNameFilterDetails);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
