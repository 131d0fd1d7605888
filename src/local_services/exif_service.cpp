/*
 * Configures the exiftool check with its tool name and a two-line hint: the home-page line, then
 * the brew command.
 */
#include "exif_service.h"

ExifService::ExifService()
    : PlainToolService(QStringLiteral("exiftool"),
                       QStringLiteral(ZD_EXIFTOOL_HOME "\n" "Use 'brew install exiftool' to install Exiftool."))
{
}

ExifService &ExifService::instance()
{
    static ExifService singleton;
    return singleton;
}
