/*
 * Shows the build-version line beside a newer-version notice, in one row without margins or
 * spacing. The line starts from the default record and is rebuilt from the provided record each
 * time the widget is shown.
 */
#include "zd_build_version_text.h"

#include "controls/text/zd_text.h"
#include "zd_package_version.h"
#include "zd_version_texts.h"

#include "foundation/widgets/zd_provider.h"

#include <QHBoxLayout>

// Creates its own notice widget and delegates to the other constructor.
ZDBuildVersionText::ZDBuildVersionText(QWidget *parent) : ZDBuildVersionText(new ZDPackageVersion, parent) {}

ZDBuildVersionText::ZDBuildVersionText(ZDPackageVersion *packageVersion, QWidget *parent)
    : ZDKitWidget<QWidget>(parent), m_packageVersion(packageVersion)
{
    // The fixed horizontal policy keeps the row as wide as its text and notice.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    TextStyle style;
    style.color = QColor::fromRgba(ZDVersionTexts::kLineColor);
    style.fontSize = ZDVersionTexts::kLinePointSize;
    m_text = new ZDText(ZDVersionTexts::buildVersionLine(ZDBuildVersion::defaultVersion()),
                        {.style = style, .softWrap = false});
    row->addWidget(m_text);
    row->addWidget(m_packageVersion);
}

QString ZDBuildVersionText::line() const { return m_text->text(); }

void ZDBuildVersionText::rebuild()
{
    const std::shared_ptr<ZDBuildVersion> provided = ZDProvider<ZDBuildVersion>::maybeOf(this);
    m_text->setText(ZDVersionTexts::buildVersionLine(provided ? *provided : ZDBuildVersion::defaultVersion()));
    ZDKitWidget<QWidget>::rebuild();
}

bool ZDBuildVersionText::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        rebuild();  // the provided record is read (and followed) where the line stands
    return ZDKitWidget<QWidget>::event(event);
}
