#pragma once

#include <QString>

class QWidget;

// The items along a page's bottom edge, for a PageBodyStack that fills the page:
//   start: 20 px from the left and 10 px from the bottom, a row of items 10 px apart: the About
//          button with the title, the package-server page, the feedback button and the host's
//          item (FooterWidgetsBuilder, provided above the context; called at every build);
//   end:   20 px from the right and 10 px from the bottom, the build-version text.
struct FooterWidgets {
    QWidget *start = nullptr;
    QWidget *end = nullptr;

    static constexpr int kSideOffset = 20;
    static constexpr int kBottomOffset = 10;
    static constexpr int kSpacing = 10;
};

// Throws "Provider not found: FooterWidgetsBuilder" when none is provided above the context.
FooterWidgets footerWidgets(QWidget *context, const QString &title);

// Places both on the stack at their corners.
class PageBodyStack;
void addFooterWidgets(PageBodyStack &stack, const FooterWidgets &footer);
