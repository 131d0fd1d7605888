#pragma once

#include <QUrl>

#include <memory>

// The seam in front of the system's handler for web addresses. The program opens through
// QDesktopServices; tests install a recorder. Results are not awaited and failures are not
// reported, as the callers want. UI thread only.
class ZDUrlOpener {
public:
    virtual ~ZDUrlOpener() = default;
    virtual void open(const QUrl &url) = 0;

    // The opener in use (the system's one unless another was installed).
    static ZDUrlOpener &current();
    // Installs an opener; none restores the system's one.
    static void setCurrent(std::shared_ptr<ZDUrlOpener> opener);
};
