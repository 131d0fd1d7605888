/*
 * Maps each LocalService value to the singleton that checks it, and runs a list of checks. A
 * failing check's LocalServiceNotPresentException is collected, while any other exception escapes
 * the loop at once. The collected hints become one exception whose repeated lines are dropped, so
 * a hint shared by several tools, such as the Poppler line, appears only once.
 */
#include "local_services.h"

#include "local_services/brew_service.h"
#include "local_services/cpu_architecture_service.h"
#include "local_services/crash_service.h"
#include "local_services/exif_service.h"
#include "local_services/file_to_preview_service.h"
#include "local_services/file_to_thumbnail_service.h"
#include "local_services/font_info_service.h"
#include "local_services/image_info_service.h"
#include "local_services/images_to_movie_service.h"
#include "local_services/local_service_not_present_exception.h"
#include "local_services/pdf_custom_colors_service.h"
#include "local_services/pdf_info_service.h"
#include "local_services/pdf_to_jpg_service.h"
#include "local_services/pdf_to_text_service.h"
#include "local_services/png_optimize_service.h"
#include "local_services/remove_background_service.h"
#include "local_services/spreadsheet_service.h"
#include "local_services/sql_query_service.h"
#include "local_services/stowbay_mount_service.h"

#include <QSet>
#include <QStringList>

AbstractService &LocalServices::serviceOf(LocalService service)
{
    switch (service) {
    case LocalService::brew: return BrewService::instance();
    case LocalService::crash: return CrashService::instance();
    case LocalService::exif: return ExifService::instance();
    case LocalService::fileToPreview: return FileToPreviewService::instance();
    case LocalService::fileToThumbnail: return FileToThumbnailService::instance();
    case LocalService::fontInfo: return FontInfoService::instance();
    case LocalService::imageInfo: return ImageInfoService::instance();
    case LocalService::imagesToMovie: return ImagesToMovieService::instance();
    case LocalService::stowbayMount: return StowbayMountService::instance();
    case LocalService::pdfCustomColors: return PdfCustomColorsService::instance();
    case LocalService::pdfInfo: return PdfInfoService::instance();
    // pdfToJpg and pdfToImage share a single checker, so both report the same cached answer.
    case LocalService::pdfToJpg:
    case LocalService::pdfToImage: return PdfToJpgService::instance();
    case LocalService::pdfToText: return PdfToTextService::instance();
    case LocalService::pngOptimize: return PngOptimizeService::instance();
    case LocalService::removeBackground: return RemoveBackgroundService::instance();
    case LocalService::spreadsheet: return SpreadsheetService::instance();
    case LocalService::sqlQuery: return SqlQueryService::instance();
    case LocalService::cpuArchitecture: return CpuArchitectureService::instance();
    }
    // Reached only for a value outside the enum, since every named value returns above.
    Q_UNREACHABLE();
}

bool LocalServices::require(const QList<LocalService> &services)
{
    QString hints;
    for (LocalService service : services) {
        try {
            // Every check runs even after an earlier one fails, so the hints of all missing tools
            // are gathered.
            serviceOf(service).isPresent();
        } catch (const LocalServiceNotPresentException &e) {
            // Each hint is followed by a blank line as a separator.
            hints += e.message() + QStringLiteral("\n\n");
        }
    }
    if (hints.isEmpty())
        return true;
    QStringList lines;
    QSet<QString> seen;
    // Blank lines are deduplicated too. For example, "A\nB\n\nA\nC\n\n" splits into A, B, "", A,
    // C, "", "" and keeps A, B, "", C, so only the first separator survives.
    for (const QString &line : hints.split(u'\n')) {
        if (!seen.contains(line)) {
            seen.insert(line);
            lines << line;
        }
    }
    throw LocalServiceNotPresentException(lines.join(u'\n'));
}
