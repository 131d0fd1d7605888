/*
 * Builds the runner's panel on the first build and only updates it on later ones. The consumer
 * calls build whenever the busy provider or the model notifies, and the form's listener marks the
 * view for a rebuild. The Start button sits inside its own consumer of the form's validity, so a
 * change of validity refreshes only that button. Button presses go to the WorkerRunner state,
 * whose private start and abort this class reaches as a friend. Panel paints the frame, the line
 * and the bar's tint beneath the child widgets, placing them from the bar's position.
 */
#include "worker_runner_view.h"

#include "bread_crumb_bar.h"
#include "runner/widgets/context/simple_runner_localizations.h"
#include "worker_runner.h"

#include "runner/shell/my_form_is_valid_provider.h"

#include "controls/buttons/zd_filled_button.h"
#include "controls/log/zd_log_viewer.h"
#include "controls/theme/theme_scope.h"
#include "foundation/widgets/zd_consumer.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

constexpr int kRadius = 5;
constexpr int kBarPadding = 10;
constexpr int kBarSpacing = 20;
constexpr double kBarTint = 0.28;

// The button bar's colour: the primary colour at 28 % over the dialog background.
QColor barColor(const ThemeData &theme)
{
    const QColor base = theme.dialogBackgroundColor;
    const QColor tint = theme.colorScheme.primary;
    // Each channel moves 28 % of the way from the background to the primary colour. For example,
    // 255 under 0 gives lround(255 - 71.4) = 184.
    const auto mix = [](int under, int over) { return int(std::lround(under + (over - under) * kBarTint)); };
    return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()), mix(base.blue(), tint.blue()));
}

// The frame, the log's background, the line and the bar's tint; the parts lie on it.
class Panel : public QWidget {
public:
    QWidget *bar = nullptr;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
        const QColor primary = theme->colorScheme.primary;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath frame;
        frame.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
        painter.fillPath(frame, theme->dialogBackgroundColor);
        painter.save();
        painter.setClipPath(frame);
        // Covers from the bar's top to the panel's bottom, clipped to the rounded frame so the
        // tint keeps the lower corners.
        const QRect tinted(0, bar->y(), width(), height() - bar->y());
        QColor tint = primary;
        tint.setAlphaF(kBarTint);
        painter.fillRect(tinted, tint);
        // The 1-px line sits just above the bar, in the layout's 1-px spacing between the log and
        // the bar.
        painter.fillRect(QRect(0, bar->y() - 1, width(), 1), primary);
        painter.restore();
        // The border is stroked after the tint so the tint does not cover it.
        painter.setPen(QPen(primary, 1));
        painter.drawPath(frame);
    }
};

}  // namespace

WorkerRunnerView::WorkerRunnerView(WorkerRunner *state, QWidget *parent)
    : ZDConsumer2<BusyProvider, WorkerRunnerModel>(
          [this](QWidget *, const std::shared_ptr<BusyProvider> &busy, const std::shared_ptr<WorkerRunnerModel> &model,
                 QWidget *) { return build(busy, model); },
          parent),
      m_state(state)
{
    setObjectName(QStringLiteral("zdWorkerRunnerView"));
}

WorkerRunnerView::~WorkerRunnerView()
{
    // Removes the listener, whose lambda captures this view.
    if (m_form)
        m_form->removeListener(m_formListener);
}

// Gives null while the button is hidden, so callers can test for presence instead of visibility.
ZDFilledButton *WorkerRunnerView::abortButton() const { return m_abort && m_abort->isVisibleTo(this) ? m_abort : nullptr; }

ZDFilledButton *WorkerRunnerView::startButton() const
{
    // Start's visibility is set on its host consumer, not on the button, so the host is the one
    // tested.
    return m_start && m_startHost->isVisibleTo(this) ? m_start : nullptr;
}

void WorkerRunnerView::followForm()
{
    // The form is looked up at each build. A different provider moves the listener from the old
    // provider to the new one; the same provider keeps the existing listener.
    const std::shared_ptr<FormParametersProvider> form = m_state->m_form(this);
    if (form == m_form)
        return;
    if (m_form)
        m_form->removeListener(m_formListener);
    m_form = form;
    m_formListener = m_form->addListener([this] { markNeedsBuild(); });
}

void WorkerRunnerView::refreshStart()
{
    if (!m_start)
        return;
    const bool busy = m_state->busy();
    // A validity not yet received counts as not valid.
    const bool valid = m_validity && m_validity->isValid();
    m_start->setDisabled(busy || !valid);
}

QWidget *WorkerRunnerView::build(const std::shared_ptr<BusyProvider> &busy,
                                 const std::shared_ptr<WorkerRunnerModel> &model)
{
    followForm();
    if (!m_panel) {
        auto *panel = new Panel;
        m_panel = panel;
        auto *column = new QVBoxLayout(panel);
        column->setContentsMargins(1, 1, 1, 1);
        column->setSpacing(1);  // the line between log and bar
        // The log lies on the dialog background, which the firm's themes keep light in dark mode
        // too: the amber of warnings would all but vanish there.
        m_log = new ZDLogViewer(WorkerRunnerModel::store(),
                                {.padding = 10, .backdrop = [panel] { return ThemeScope::of(panel)->dialogBackgroundColor; }});
        column->addWidget(m_log, 1);

        auto *bar = new QWidget;
        panel->bar = bar;
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(kBarPadding, kBarPadding, kBarPadding, kBarPadding);
        row->setSpacing(kBarSpacing);
        m_crumbs = new BreadCrumbBar;
        // The crumbs lie on the tinted bar, so their contrast is checked against barColor rather
        // than the dialog background.
        m_crumbs->setBackdrop([](const ThemeData &theme) { return barColor(theme); });
        row->addWidget(m_crumbs, 1, Qt::AlignVCenter);
        row->addStretch(0);
        m_abort = new ZDFilledButton([this] { m_state->abort(); },
                                     {.label = [this] { return SimpleRunnerLocalizations::of(this).abortProcessing(); },
                                      .color = QColor::fromRgba(kAbortColor)});
        m_abort->setObjectName(QStringLiteral("zdAbortButton"));
        row->addWidget(m_abort, 0, Qt::AlignVCenter);
        m_start = new ZDFilledButton([this] { m_state->start(); },
                                     {.label =
                                          [this] {
                                              const SimpleRunnerText &texts = SimpleRunnerLocalizations::of(this);
                                              return m_state->busy() ? texts.processing() : texts.startProcessing();
                                          },
                                      .color = QColor::fromRgba(kStartColor)});
        m_start->setObjectName(QStringLiteral("zdStartButton"));
        // Follows the form's validity on its own: only the button is updated when it changes.
        m_startHost = new ZDConsumer<MyFormIsValidProvider>(
            [this](QWidget *, const std::shared_ptr<MyFormIsValidProvider> &validity, QWidget *) -> QWidget * {
                m_validity = validity;
                refreshStart();
                return m_start;
            });
        row->addWidget(m_startHost, 0, Qt::AlignVCenter);
        column->addWidget(bar, 0);
    }

    const bool isBusy = busy->isBusy();
    // While busy, the log keeps the last kBusyMaxItems entries; otherwise the limit is infinite,
    // so every entry is kept.
    m_log->setMaxItems(isBusy ? kBusyMaxItems : std::numeric_limits<double>::infinity());
    m_log->setPhysics(isBusy ? ZDScrollPhysics::platform : ZDScrollPhysics::bouncing);
    m_crumbs->setItems(WorkerRunnerModel::crumbs());
    // Hidden when the model lists no crumbs, leaving only the buttons in the bar.
    m_crumbs->setVisible(!WorkerRunnerModel::crumbs().isEmpty());
    m_abort->setVisible(model->abortPort().has_value());
    // Abort is disabled while the model is aborting or while the runner's own busy flag is off;
    // here the runner's flag is used, not the provider's.
    m_abort->setDisabled(model->aborting() || !m_state->busy());
    // Start shows only while the provider reports not busy, but refreshStart disables it from the
    // runner's own flag.
    m_startHost->setVisible(busy->isNotBusy());
    m_start->updateGeometry();  // the caption follows the busy flag
    m_start->update();
    // Needed here because the validity consumer refreshes Start only when validity changes, not
    // when the busy flag does.
    refreshStart();
    return m_panel;
}
