#pragma once

#include "runner/widgets/context/form_lookup.h"

#include "runner/events/progress_event.h"
#include "runner/run/simple_runner_page_model.h"

#include "foundation/ordering/event_bus_subscription.h"
#include "foundation/widgets/frame_element.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class SimpleRunnerPageView;
template <class T>
class ZDProvider;

// The shell's working page, the route "/runner": the title bar with the header items, the host's
// form above the worker runner, the progress box over the page while a run goes on, and the
// footer items. This widget is the page's state: it owns the page model (provided to its view,
// not disposed by the provider), follows the runs through the event bus (BusyEvent: busy on,
// stage pair reset, snack bars cleared; ReadyEvent: busy off, stage pair reset, the snack bar
// "Ready..." for 15 s; ProgressEvent: one of the two bars), and disposes the model and ends its
// subscriptions when it goes.
class SimpleRunnerPage : public QWidget, public FrameElement {
    Q_OBJECT

public:
    // Builds the host's form view; context is its place in the page.
    using FormBuilder = std::function<QWidget *(QWidget *context)>;

    static constexpr std::chrono::seconds kReadySnackBar{15};

    SimpleRunnerPage(QString title, FormBuilder form, FormLookup formLookup, QWidget *parent = nullptr);
    ~SimpleRunnerPage() override;

    const QString &title() const { return m_title; }
    const std::shared_ptr<SimpleRunnerPageModel> &model() const { return m_model; }
    SimpleRunnerPageView *view() const { return m_view; }

    QWidget *frameWidget() override { return this; }
    void didChangeDependencies() override;
    void performRebuild() override;

private:
    friend class SimpleRunnerPageView;

    void ON_BusyEvent();
    void ON_ReadyEvent();
    void ON_ProgressEvent(const ProgressEvent &event);
    void cancelSubscriptions();

    QString m_title;
    FormBuilder m_form;
    FormLookup m_formLookup;
    std::shared_ptr<SimpleRunnerPageModel> m_model;
    std::vector<EventBusSubscription> m_subscriptions;
    bool m_dependenciesChanged = true;
    ZDProvider<SimpleRunnerPageModel> *m_modelProvider;
    SimpleRunnerPageView *m_view;
};
