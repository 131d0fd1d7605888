#pragma once

#include "local_services/file_to_preview_service.h"

// The same check as the previewer's, with an answer of its own.
class FileToThumbnailService : public FileToPreviewService {
public:
    static FileToThumbnailService &instance();

private:
    FileToThumbnailService() = default;
};
