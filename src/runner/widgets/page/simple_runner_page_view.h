#pragma once

#include "runner/run/simple_runner_page_model.h"
#include "runner/shell/busy_provider.h"

#include "foundation/widgets/zd_consumer2.h"

class SimpleRunnerPage;
class WorkerProgress;
class WorkerRunner;
class ZDScaffold;

// The runner page's view, built once and updated whenever the busy flag or the page model
// notifies: a scaffold with the title row and the header items, and a body of three layers: the
// content (padding 20 left, 10 top, 20 right, 20 bottom; the form at full width and below it the
// worker runner filling the rest), the progress box centred over the page while busy (hidden, it
// keeps its place and takes no input), and the footer items.
class SimpleRunnerPageView : public ZDConsumer2<BusyProvider, SimpleRunnerPageModel> {
    Q_OBJECT

public:
    explicit SimpleRunnerPageView(SimpleRunnerPage *state, QWidget *parent = nullptr);

    ZDScaffold *scaffold() const { return m_scaffold; }
    QWidget *form() const { return m_form; }
    WorkerRunner *workerRunner() const { return m_workerRunner; }
    WorkerProgress *progress() const { return m_progress; }

private:
    QWidget *build(const std::shared_ptr<BusyProvider> &busy, const std::shared_ptr<SimpleRunnerPageModel> &model);

    SimpleRunnerPage *m_state;
    ZDScaffold *m_scaffold = nullptr;
    QWidget *m_form = nullptr;
    WorkerRunner *m_workerRunner = nullptr;
    WorkerProgress *m_progress = nullptr;
};
