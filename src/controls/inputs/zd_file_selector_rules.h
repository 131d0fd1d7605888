#pragma once

#include <QString>
#include <QStringList>

// The decisions of the single-file selector.
namespace ZDFileSelectorRules {

// The folder the file dialog opens in: the resolved remembered folder when it exists, else its
// nearest existing ancestor; the working directory when nothing is remembered. The walk ends at
// "/" at the latest.
QString startFolder(const QString &remembered);

// The name of the dialog's one type group: the type label, a blank and the extensions joined by
// ", " in parentheses: "Spreadsheet (xlsx, xlsm, ods, csv, tsv)".
QString typeGroupLabel(const QString &typeLabel, const QStringList &extensions);
// The glob patterns of the extensions, each in lower and in upper case: "*.xlsx *.XLSX ...".
QStringList patterns(const QStringList &extensions);
// A QFileDialog name filter: the group label followed by the patterns in parentheses. With
// QFileDialog::HideNameFilterDetails the dialog shows only the group label.
QString nameFilter(const QString &typeLabel, const QStringList &extensions);

}  // namespace ZDFileSelectorRules
