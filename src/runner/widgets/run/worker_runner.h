#pragma once

#include "provided_worker_runner_context.h"
#include "runner/widgets/context/form_lookup.h"

#include "runner/run/worker_runner_controller.h"

#include "foundation/widgets/frame_element.h"

#include <QWidget>

class WorkerRunnerModel;
class WorkerRunnerView;
template <class T>
class ZDProvider;

// The lower half of the runner page: the run log with the breadcrumbs and the Start and Abort
// buttons. This widget is the state: it is the run controller (reading the window's provided
// values through its own place), provides the controller's current model to its view without
// disposing it, and builds a fresh model when a value it read was replaced (the texts after a
// change of language). `busy` is the shell's busy flag as the runner page last built it.
class WorkerRunner : public QWidget,
                     public FrameElement,
                     private ProvidedWorkerRunnerContext,
                     protected WorkerRunnerController {
    Q_OBJECT

public:
    WorkerRunner(FormLookup form, bool busy, QWidget *parent = nullptr);
    ~WorkerRunner() override;

    bool busy() const { return m_busy; }
    void setBusy(bool busy);

    WorkerRunnerView *view() const { return m_view; }
    using WorkerRunnerController::model;

    QWidget *frameWidget() override { return this; }
    void didChangeDependencies() override;
    void performRebuild() override;

private:
    friend class WorkerRunnerView;

    // What the buttons call.
    void start();
    void abort() { ON_Abort(); }
    void refreshModel();

    FormLookup m_form;
    bool m_busy;
    bool m_dependenciesChanged = true;
    ZDProvider<WorkerRunnerModel> *m_modelProvider;
    WorkerRunnerView *m_view;
};
