#pragma once

#include "runner/run/worker_runner_model.h"
#include "runner/shell/busy_provider.h"
#include "runner/shell/form_parameters_provider.h"

#include "foundation/widgets/zd_consumer2.h"

#include <memory>

class BreadCrumbBar;
class WorkerRunner;
class ZDFilledButton;
class ZDLogViewer;
class MyFormIsValidProvider;
template <class T>
class ZDConsumer;

// The worker runner's panel, built once and updated in place whenever the busy flag, the run
// controller's model or the form state notifies: framed by 1 px of the primary colour with
// corners of radius 5, the run log on the dialog background (while busy the last 100 entries,
// following the newest; otherwise all, scrolled by the user only, bouncing at the ends), a line of
// the primary colour, and the button bar tinted with the primary colour at 28 %: the breadcrumbs
// (when there are any), then at the right end Abort (red, while the model holds an abort port;
// disabled while aborting or not busy) and Start (green, while not busy; disabled while busy or
// while the form is not valid, which alone rebuilds it).
class WorkerRunnerView : public ZDConsumer2<BusyProvider, WorkerRunnerModel> {
    Q_OBJECT

public:
    static constexpr unsigned kAbortColor = 0xFFED2E1C;
    static constexpr unsigned kStartColor = 0xFF198754;
    static constexpr int kBusyMaxItems = 100;

    explicit WorkerRunnerView(WorkerRunner *state, QWidget *parent = nullptr);
    ~WorkerRunnerView() override;

    WorkerRunner *state() const { return m_state; }
    ZDLogViewer *logViewer() const { return m_log; }
    BreadCrumbBar *crumbBar() const { return m_crumbs; }
    // Present while shown in the bar.
    ZDFilledButton *abortButton() const;
    ZDFilledButton *startButton() const;

private:
    QWidget *build(const std::shared_ptr<BusyProvider> &busy, const std::shared_ptr<WorkerRunnerModel> &model);
    void followForm();
    void refreshStart();

    WorkerRunner *m_state;
    QWidget *m_panel = nullptr;
    ZDLogViewer *m_log = nullptr;
    BreadCrumbBar *m_crumbs = nullptr;
    ZDFilledButton *m_abort = nullptr;
    ZDFilledButton *m_start = nullptr;
    ZDConsumer<MyFormIsValidProvider> *m_startHost = nullptr;
    std::shared_ptr<MyFormIsValidProvider> m_validity;
    std::shared_ptr<FormParametersProvider> m_form;
    int m_formListener = 0;
};
