/*
 * Runs a dialog's entry by driving a ZDEntryTransitionEffect from a QVariantAnimation that goes
 * from 0 to 1. Each value goes through apply, which creates the effect on first use and removes it
 * at 1, so a finished wrapper paints its child with no effect. m_played lets only the first
 * showEvent start the clock; showFrame and finish set it too.
 */
#include "zd_animation_wrapper.h"

#include "controls/base/zd_animation_rules.h"
#include "zd_entry_transition_effect.h"

#include <QVBoxLayout>

ZDAnimationWrapper::ZDAnimationWrapper(QWidget *child, QWidget *parent) : QWidget(parent), m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        layout->addWidget(child);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(static_cast<int>(ZDAnimationRules::kEntryDuration.count()));
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { apply(v.toDouble()); });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { apply(1.0); });
}

void ZDAnimationWrapper::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_played)
        return;
    m_played = true;
    // Frame 0 is applied before start, so the start pose is in place before the animation's first
    // tick.
    apply(0.0);
    m_animation.start();
}

void ZDAnimationWrapper::apply(double t)
{
    if (t >= 1.0) {
        if (m_effect) {
            setGraphicsEffect(nullptr);  // deletes it: the child is drawn as it is again
            m_effect = nullptr;
        }
        return;
    }
    if (!m_effect) {
        m_effect = new ZDEntryTransitionEffect(this);
        setGraphicsEffect(m_effect);
    }
    m_effect->setFrame(ZDAnimationRules::entryFrame(t));
}

void ZDAnimationWrapper::showFrame(double t)
{
    m_played = true;
    m_animation.stop();
    apply(t);
}

void ZDAnimationWrapper::finish()
{
    m_played = true;
    m_animation.stop();
    apply(1.0);
}
