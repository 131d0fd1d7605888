/*
 * Stacks an optional app bar over the body on the theme's scaffold background and repaints when
 * the window's ZDScaffoldModel notifies. performRebuild reads the model and moves the listener to
 * it whenever a different instance is provided.
 */
#include "zd_scaffold.h"

#include "zd_app_bar.h"

#include "runner/shell/zd_scaffold_model.h"

#include "controls/theme/theme_scope.h"
#include "foundation/widgets/read_context.h"

#include <QPainter>
#include <QVBoxLayout>

ZDScaffold::ZDScaffold(ZDAppBar *appBar, QWidget *body, QWidget *parent)
    : QWidget(parent), m_appBar(appBar), m_body(body)
{
    setObjectName(QStringLiteral("zdScaffold"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (appBar)
        column->addWidget(appBar);
    column->addWidget(body, 1);
    markNeedsBuild();
}

// Removes the listener so the model cannot call back into a destroyed widget.
ZDScaffold::~ZDScaffold() { stopListening(); }

void ZDScaffold::stopListening()
{
    if (m_model)
        m_model->removeListener(m_listener);
    m_model.reset();
}

void ZDScaffold::performRebuild()
{
    const std::shared_ptr<ZDScaffoldModel> model = ReadContext::read<ZDScaffoldModel>(this);
    // A different instance swaps the listener, while the same instance only repaints, so a rebuild
    // never adds a second listener.
    if (model != m_model) {
        stopListening();
        m_model = model;
        m_listener = m_model->addListener([this] { update(); });
    }
    update();
}

void ZDScaffold::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeScope::of(this)->scaffoldBackgroundColor);
}
