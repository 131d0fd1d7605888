/*
 * Builds the two footer items of a page and pins them to the bottom corners of a PageBodyStack.
 * footerWidgets assembles a left-hand row and a right-hand build-version text. addFooterWidgets
 * then hands each one to the stack with its side and bottom offsets.
 */
#include "footer_widgets.h"

#include "footer_widgets_builder.h"
#include "page_body_stack.h"
#include "runner/widgets/feedback/feedback_button.h"

#include "controls/packages/zd_about.h"
#include "controls/packages/zd_build_version_text.h"
#include "controls/packages/zd_package_page.h"
#include "foundation/widgets/read_context.h"

#include <QHBoxLayout>

FooterWidgets footerWidgets(QWidget *context, const QString &title)
{
    // The provider is read before any widget is created, so a missing FooterWidgetsBuilder throws
    // before anything is allocated.
    const std::shared_ptr<FooterWidgetsBuilder> footer = ReadContext::read<FooterWidgetsBuilder>(context);
    auto *start = new QWidget;
    start->setObjectName(QStringLiteral("zdFooterStart"));
    auto *row = new QHBoxLayout(start);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(FooterWidgets::kSpacing);
    row->addWidget(new ZDAbout(title), 0, Qt::AlignVCenter);
    row->addWidget(new ZDPackagePage, 0, Qt::AlignVCenter);
    row->addWidget(new FeedbackButton, 0, Qt::AlignVCenter);
    // The host's item is built against the caller's context, because start has no parent yet and
    // is not placed in the window.
    row->addWidget(footer->builder(context), 0, Qt::AlignVCenter);
    auto *end = new ZDBuildVersionText;
    end->setObjectName(QStringLiteral("zdFooterEnd"));
    // Both widgets come back without a parent; addFooterWidgets reparents them into the stack.
    return {start, end};
}

void addFooterWidgets(PageBodyStack &stack, const FooterWidgets &footer)
{
    const int side = FooterWidgets::kSideOffset;
    const int bottom = FooterWidgets::kBottomOffset;
    stack.addAtCorner(footer.start, Qt::BottomLeftCorner, QMargins(side, 0, 0, bottom));
    stack.addAtCorner(footer.end, Qt::BottomRightCorner, QMargins(0, 0, side, bottom));
}
