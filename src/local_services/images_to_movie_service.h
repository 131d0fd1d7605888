/*
 * Declares the ffmpeg check as a singleton reached only through instance().
 */
#pragma once

#include "local_services/plain_tool_service.h"

// Presence of "ffmpeg".
class ImagesToMovieService : public PlainToolService {
public:
    static ImagesToMovieService &instance();

private:
    ImagesToMovieService();
};
