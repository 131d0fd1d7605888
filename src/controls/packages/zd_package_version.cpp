/*
 * Hosts a ZDPackageVersionCheck and turns its download offer into a dot and a link appended to an
 * empty, margin-free row. The first Show after creation or after a reparent schedules a check, and
 * so does each dependency change. The record is read through buildVersion() only when the check's
 * timer fires. downloadOffered reaches offer(), which builds the link widgets once.
 */
#include "zd_package_version.h"

#include "controls/base/zd_url_opener.h"
#include "controls/buttons/zd_ink_well.h"
#include "controls/text/blink_text.h"
#include "controls/text/zd_text.h"

#include "foundation/widgets/zd_provider.h"

#include <QHBoxLayout>
#include <QUrl>

ZDPackageVersion::ZDPackageVersion(QWidget *parent) : ZDPackageVersion(ZDPackageVersionCheck::Environment::system(), parent) {}

ZDPackageVersion::ZDPackageVersion(ZDPackageVersionCheck::Environment environment, QWidget *parent)
    : QWidget(parent), m_check(new ZDPackageVersionCheck(std::move(environment), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // The widget is the connection's context, so the connection ends with it; the check is also
    // its child.
    connect(m_check, &ZDPackageVersionCheck::downloadOffered, this,
            [this](const QString &address, const QString &label) { offer(address, label); });
}

ZDBuildVersion ZDPackageVersion::buildVersion()
{
    // Read at check time, which also makes the provided record a dependency of this control.
    const std::shared_ptr<ZDBuildVersion> provided = ZDProvider<ZDBuildVersion>::maybeOf(this);
    return provided ? *provided : ZDBuildVersion::defaultVersion();
}

bool ZDPackageVersion::event(QEvent *event)
{
    // A Show without an earlier ParentChange, such as hide and show again, schedules nothing new,
    // because m_placed stays set.
    if (event->type() == QEvent::ParentChange)
        m_placed = false;  // a new placement runs its own check
    if (event->type() == QEvent::Show && !m_placed) {
        m_placed = true;
        // Checks scheduled earlier are not cancelled here, so each placement adds its own check.
        m_check->schedule([this] { return buildVersion(); });
    }
    return QWidget::event(event);
}

void ZDPackageVersion::didChangeDependencies()
{
    m_check->schedule([this] { return buildVersion(); });
}

void ZDPackageVersion::offer(const QString &address, const QString &label)
{
    // Only the first offer builds widgets; a later offer from another check is ignored even if its
    // label names another version.
    if (m_link)
        return;
    TextStyle style;
    style.color = QColor::fromRgba(kGrey);
    style.fontSize = kTextSize;
    m_dot = new ZDText(QStringLiteral(" • "), {.style = style, .softWrap = false});
    m_link = new BlinkText(label, style, QColor::fromRgba(kGrey), QColor::fromRgba(kRed));
    // The address is captured by value, so the link keeps opening the address of the first offer.
    m_linkButton = new ZDInkWell(m_link, [address] { ZDUrlOpener::current().open(QUrl(address)); });
    layout()->addWidget(m_dot);
    layout()->addWidget(m_linkButton);
    // Under the fixed horizontal policy the row's hint sets the width, so the layout must
    // recompute it after growing.
    updateGeometry();
}
