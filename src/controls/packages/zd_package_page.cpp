/*
 * An ink well around the package-server icon; a tap opens the program's package page through the
 * current URL opener. The address is worked out at tap time from the hosted-URL setting and the
 * provided build record's name. The icon colour is checked against the current theme on every
 * paint.
 */
#include "zd_package_page.h"

#include "controls/base/zd_url_opener.h"
#include "controls/buttons/zd_tooltip.h"
#include "controls/icons/zd_icon.h"
#include "controls/theme/theme_scope.h"
#include "zd_package_version_check.h"

#include "foundation/versions/package_hosted_url.h"
#include "foundation/versions/zd_build_version.h"
#include "foundation/widgets/zd_provider.h"

#include <QDebug>
#include <QUrl>

ZDPackagePage::ZDPackagePage(QWidget *parent)
    : ZDInkWell(new ZDIcon(ZDIcons::packageServer, std::nullopt, kIconSize), nullptr, true, parent)
{
    m_icon = static_cast<ZDIcon *>(child());
    setOnTap([this] { open(); });
    new ZDTooltip([] { return tooltipText(); }, this);
}

// Static, so the tooltip does not depend on the widget's providers.
QString ZDPackagePage::tooltipText()
{
    try {
        const QString host = QUrl(kPackageHostedUrl()).host();
        // An address without a host also falls through to the generic text.
        if (!host.isEmpty())
            return host;
    } catch (const std::exception &) {
        // An unusable settings file: the tap reports it; the tooltip names the kind of place.
    }
    return QStringLiteral("package server");
}

QString ZDPackagePage::pageAddress()
{
    const std::shared_ptr<ZDBuildVersion> provided = ZDProvider<ZDBuildVersion>::maybeOf(this);
    const ZDBuildVersion record = provided ? *provided : ZDBuildVersion::defaultVersion();
    return ZDPackageVersionCheck::packagePageAddress(kPackageHostedUrl(), record.buildName);
}

void ZDPackagePage::open()
{
    try {
        ZDUrlOpener::current().open(QUrl(pageAddress()));
    } catch (const std::exception &e) {
        // A setting that throws is reported to the debug output, and the tap then does nothing.
        qDebug().noquote() << "ZDPackagePage:" << e.what();
    }
}

void ZDPackagePage::paintEvent(QPaintEvent *event)
{
    const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
    // A light theme uses the primary colour; a dark theme uses the ambient icon colour, or white
    // when none is set.
    const QColor color = theme->isLight() ? theme->colorScheme.primary
                                          : ThemeScope::iconColor(this).value_or(QColor(Qt::white));
    // The colour is set only when it differs, so a paint with an unchanged colour leaves the icon
    // alone.
    if (m_icon->resolvedColor() != color)
        m_icon->setColor(color);
    ZDInkWell::paintEvent(event);
}
