/*
 * Configures the ffmpeg check with its tool name and brew install hint, and passes true as
 * PlainToolService's third argument.
 */
#include "images_to_movie_service.h"

ImagesToMovieService::ImagesToMovieService()
    : PlainToolService(QStringLiteral("ffmpeg"),
                       QStringLiteral("Use 'brew install ffmpeg to install ffmpeg."), true)
{
}

ImagesToMovieService &ImagesToMovieService::instance()
{
    static ImagesToMovieService singleton;
    return singleton;
}
