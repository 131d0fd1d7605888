#pragma once

#include "local_services/abstract_service.h"

#include <QString>

// Presence of a previewer: mutool (at least version 1.24.0) or else ImageMagick's convert.
class FileToPreviewService : public AbstractService {
public:
    static FileToPreviewService &instance();

    bool isPresent() override;

    const QString &mutoolPath() const { return m_mutoolPath; }
    const QString &convertPath() const { return m_convertPath; }

protected:
    FileToPreviewService() = default;
    void resetState() override;

private:
    // Whether the mutool at the path is recent enough (asks it for its version).
    static bool isUsableMutool(const QString &path);

    QString m_mutoolPath;
    QString m_convertPath;
};
