#pragma once

#include "local_services/abstract_service.h"

#include <QString>

// The check shared by most tools: look the tool up on the fixed tool search path (ffmpeg on the
// process's PATH first), fail with the hint when it is not found, otherwise cache whether a file
// is at the path found.
class PlainToolService : public AbstractService {
public:
    bool isPresent() override;

    const QString &toolName() const { return m_toolName; }
    const QString &hint() const { return m_hint; }
    const QString &path() const { return m_path; }

protected:
    PlainToolService(QString toolName, QString hint, bool processPathFirst = false);

private:
    QString m_toolName;
    QString m_hint;
    bool m_processPathFirst;
};
