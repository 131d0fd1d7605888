/*
 * Puts the logo in an ink well whose tap opens a non-modal About box, owned by the window and
 * deleted on close. Captions follow the provided localisations' language. The version and legal
 * line come from the provided build record, or the default one. The licences button queues the
 * licence page on the window through the event loop, guarded by QPointer so a window destroyed
 * meanwhile gets nothing. The licence page repeats this pattern for Qt's own box.
 */
#include "zd_about.h"

#include "controls/base/zd_control_assets.h"
#include "controls/buttons/zd_tooltip.h"
#include "controls/text/widget_kit_text.h"
#include "zd_license_registry.h"
#include "zd_version_texts.h"

#include "foundation/logging/logger.h"
#include "foundation/logging/zd_tracer_mixin.h"
#include "foundation/versions/zd_build_version.h"
#include "foundation/widgets/zd_provider.h"

#include "zd_build_config.h"

#include <QPushButton>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>

namespace {

Logger &logger() { return Logger::get(QStringLiteral("ZDAbout")); }

// Scales to the width times the device pixel ratio and tags the pixmap with that ratio, so it
// draws at the given logical width: 22 at ratio 2 gives 44 device pixels. A missing asset gives a
// null pixmap.
QPixmap logo(int width, qreal ratio)
{
    const QPixmap original(ZDControlAssets::logoPath());
    if (original.isNull())
        return {};
    QPixmap scaled = original.scaledToWidth(qRound(width * ratio), Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    return scaled;
}

// The toolkit's own captions of its About dialog, in the window's language.
struct DialogTexts {
    QString viewLicenses;
    QString close;
    QString licenses;
    QString aboutQt;
};

DialogTexts dialogTexts(QWidget *context)
{
    const std::shared_ptr<Localizations> localizations = ZDProvider<Localizations>::maybeOf(context);
    // Without provided localisations, the default locale decides.
    const QLocale locale = localizations ? localizations->locale() : QLocale();
    // Only Dutch has its own captions; every other language gets English.
    if (locale.language() == QLocale::Dutch)
        return {QStringLiteral("Licenties bekijken"), QStringLiteral("Sluiten"), QStringLiteral("Licenties"),
                QStringLiteral("Over Qt")};
    return {QStringLiteral("View licenses"), QStringLiteral("Close"), QStringLiteral("Licenses"),
            QStringLiteral("About Qt")};
}

// The licence page: the registered entries (the program's own, added at start-up) and the way to
// Qt's licence. Without entries it is Qt's licence box itself.
void openLicensePage(QWidget *owner, const DialogTexts &texts)
{
    // With nothing registered there is no page of our own to show.
    if (ZDLicenseRegistry::entries().isEmpty()) {
        QMessageBox::aboutQt(owner);
        return;
    }
    auto *page = new QMessageBox(owner);
    // Allocated on the heap and opened non-modally, so it deletes itself on close rather than
    // being owned by the caller.
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setObjectName(QStringLiteral("zdLicensePage"));
    page->setWindowTitle(texts.licenses);
    page->setTextFormat(Qt::RichText);
    page->setText(ZDLicenseRegistry::pageText());
    QAbstractButton *qt = page->addButton(texts.aboutQt, QMessageBox::ActionRole);
    page->addButton(texts.close, QMessageBox::RejectRole);
    QPointer<QWidget> guard = owner;
    // The Qt button pointer tells that button apart from Close. Both the queued call and the inner
    // check skip an owner that has been destroyed.
    QObject::connect(page, &QMessageBox::buttonClicked, page, [qt, guard](QAbstractButton *clicked) {
        if (clicked == qt && guard)
            QMetaObject::invokeMethod(
                guard, [guard] { if (guard) QMessageBox::aboutQt(guard); }, Qt::QueuedConnection);
    });
    page->open();
}

}  // namespace

ZDAbout::ZDAbout(QString title, QWidget *parent) : ZDInkWell(new QLabel, nullptr, false, parent), m_title(std::move(title))
{
    // The label passed to the base constructor is the ink well's child.
    auto *picture = static_cast<QLabel *>(child());
    picture->setPixmap(logo(kLogoWidth, devicePixelRatioF()));
    picture->setFixedWidth(kLogoWidth);
    setOnTap([this] { ON_Tap(); });
    new ZDTooltip([this] { return tooltipText(); }, this);
}

QString ZDAbout::tooltipText() { return WidgetKitText::of(this).about(m_title); }

QString ZDAbout::legalName() { return QStringLiteral(ZD_LEGAL_NAME); }

QMessageBox *ZDAbout::ON_Tap()
{
    ZDTracerMixin::trace(logger());
    const std::shared_ptr<ZDBuildVersion> provided = ZDProvider<ZDBuildVersion>::maybeOf(this);
    const ZDBuildVersion record = provided ? *provided : ZDBuildVersion::defaultVersion();
    const DialogTexts texts = dialogTexts(this);

    auto *box = new QMessageBox(window());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("zdAboutDialog"));
    box->setWindowTitle(m_title);
    box->setIconPixmap(logo(kDialogLogoWidth, devicePixelRatioF()));
    box->setTextFormat(Qt::RichText);
    // Every inserted text is escaped because the box renders rich text, so a title containing "<"
    // stays literal.
    box->setText(QStringLiteral("<h3>%1</h3><p>%2</p><p>%3</p>")
                     .arg(m_title.toHtmlEscaped(), ZDVersionTexts::aboutVersion(record).toHtmlEscaped(),
                          ZDVersionTexts::legalLine(ZDVersionTexts::buildYear(record.buildStamp), legalName())
                              .toHtmlEscaped()));
    QAbstractButton *licenses = box->addButton(texts.viewLicenses, QMessageBox::ActionRole);
    box->addButton(texts.close, QMessageBox::RejectRole);
    // Held as a QPointer because the lambda outlives this call, and the window may be gone by the
    // time a button is clicked.
    QPointer<QWidget> owner = window();
    connect(box, &QMessageBox::buttonClicked, box, [licenses, owner, texts](QAbstractButton *clicked) {
        if (clicked != licenses || !owner)
            return;
        // Opened after the About box has gone, from the event loop.
        QMetaObject::invokeMethod(
            owner, [owner, texts] { if (owner) openLicensePage(owner, texts); }, Qt::QueuedConnection);
    });
    box->open();
    // dialog() turns null once the box deletes itself on close.
    m_dialog = box;
    return box;
}
