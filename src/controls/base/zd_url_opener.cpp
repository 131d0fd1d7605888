/*
 * Keeps one process-wide opener behind ZDUrlOpener::current, starting with one that passes
 * addresses to QDesktopServices::openUrl.
 */
#include "zd_url_opener.h"

#include <QDesktopServices>

namespace {

class SystemOpener : public ZDUrlOpener {
public:
    void open(const QUrl &url) override { QDesktopServices::openUrl(url); }
};

std::shared_ptr<ZDUrlOpener> &installed()
{
    static std::shared_ptr<ZDUrlOpener> opener = std::make_shared<SystemOpener>();
    return opener;
}

}  // namespace

ZDUrlOpener &ZDUrlOpener::current() { return *installed(); }

void ZDUrlOpener::setCurrent(std::shared_ptr<ZDUrlOpener> opener)
{
    // An empty pointer installs a fresh system opener, so current() always has an opener to
    // return.
    installed() = opener ? std::move(opener) : std::make_shared<SystemOpener>();
}
