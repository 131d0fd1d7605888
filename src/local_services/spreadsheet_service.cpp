/*
 * Builds the check for the "soffice" tool with its LibreOffice install hint, and hands out one
 * shared instance.
 */
#include "spreadsheet_service.h"

SpreadsheetService::SpreadsheetService()
    : PlainToolService(QStringLiteral("soffice"),
                       QStringLiteral("Use 'brew install --cask libreoffice' to install LibreOffice."))
{
}

SpreadsheetService &SpreadsheetService::instance()
{
    static SpreadsheetService singleton;
    return singleton;
}
