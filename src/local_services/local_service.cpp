/*
 * Names a service by indexing a table with the enum's underlying value, so the table must keep the
 * enum's exact order, with one name for each value.
 */
#include "local_service.h"

QString toString(LocalService service)
{
    static const char *const names[] = {
        "brew",     "crash",           "exif",    "fileToPreview",   "fileToThumbnail", "fontInfo",  "imageInfo",
        "imagesToMovie", "stowbayMount", "pdfCustomColors", "pdfInfo", "pdfToJpg", "pdfToImage", "pdfToText",
        "pngOptimize", "removeBackground", "spreadsheet", "sqlQuery", "cpuArchitecture",
    };
    return QStringLiteral("LocalService.") + QLatin1String(names[static_cast<int>(service)]);
}
