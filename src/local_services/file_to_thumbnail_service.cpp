/*
 * A second singleton of the previewer check, keeping its own answer and paths.
 */
#include "file_to_thumbnail_service.h"

FileToThumbnailService &FileToThumbnailService::instance()
{
    static FileToThumbnailService singleton;
    return singleton;
}
