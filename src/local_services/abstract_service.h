#pragma once

#include <QString>

#include <optional>

// Base of every local tool check. Each check has one instance for the life of the process; its
// answer, once cached, is not asked again. All checks run on the UI thread.
class AbstractService {
public:
    virtual ~AbstractService();

    // Whether the tool is there; throws LocalServiceNotPresentException with the install hint
    // when it is missing.
    virtual bool isPresent() = 0;

    // Test seam: forgets what every check found so far, as at process start.
    static void resetAllForTesting();

protected:
    AbstractService();
    // Clears the cached answer and paths; subclasses with more state extend it.
    virtual void resetState();

    std::optional<bool> m_present;
    QString m_path;

    AbstractService(const AbstractService &) = delete;
    AbstractService &operator=(const AbstractService &) = delete;
};
