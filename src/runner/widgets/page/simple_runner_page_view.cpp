/*
 * Builds the runner page's widget tree on the first build and updates it on every later one.
 * ZDConsumer2 calls build whenever the BusyProvider or the page model notifies. The first call
 * creates the scaffold, form, worker runner, progress overlay and footer. Every call then pushes
 * the busy flag and progress figures into them and returns the same scaffold.
 */
#include "simple_runner_page_view.h"

#include "footer_widgets.h"
#include "header_title.h"
#include "header_widgets.h"
#include "page_body_stack.h"
#include "runner/widgets/run/worker_progress.h"
#include "runner/widgets/run/worker_runner.h"
#include "simple_runner_page.h"
#include "zd_app_bar.h"
#include "zd_scaffold.h"

#include <QVBoxLayout>

SimpleRunnerPageView::SimpleRunnerPageView(SimpleRunnerPage *state, QWidget *parent)
    : ZDConsumer2<BusyProvider, SimpleRunnerPageModel>(
          [this](QWidget *, const std::shared_ptr<BusyProvider> &busy,
                 const std::shared_ptr<SimpleRunnerPageModel> &model, QWidget *) { return build(busy, model); },
          parent),
      m_state(state)
{
    setObjectName(QStringLiteral("zdSimpleRunnerPageView"));
}

QWidget *SimpleRunnerPageView::build(const std::shared_ptr<BusyProvider> &busy,
                                     const std::shared_ptr<SimpleRunnerPageModel> &model)
{
    // Only the first build creates widgets; later builds reuse the stored pointers.
    if (!m_scaffold) {
        auto *body = new PageBodyStack;
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The content's own widgets first, so that the form and the runner see the providers.
        body->setContent(content, QMargins(20, 10, 20, 20));
        m_scaffold = new ZDScaffold(new ZDAppBar(new HeaderTitle(m_state->title()), headerWidgets()), body);
        m_scaffold->setParent(this);
        m_form = m_state->m_form(content);
        column->addWidget(m_form, 0);
        m_workerRunner = new WorkerRunner(m_state->m_formLookup, busy->isBusy());
        column->addWidget(m_workerRunner, 1);
        m_progress = new WorkerProgress;
        // The overlay ignores the mouse, so the runner beneath it stays clickable.
        m_progress->setAttribute(Qt::WA_TransparentForMouseEvents);
        body->addCentered(m_progress);
        // The footer reads FooterWidgetsBuilder from body, which throws if none is provided above
        // it.
        addFooterWidgets(*body, footerWidgets(body, m_state->title()));
    }
    m_workerRunner->setBusy(busy->isBusy());
    // The figures are pushed even while the box is hidden, so it shows current values as soon as
    // busy turns on.
    m_progress->setFigures(model->total(), model->current(), model->totalSecondary(), model->currentSecondary());
    m_progress->setVisible(busy->isBusy());
    return m_scaffold;
}
