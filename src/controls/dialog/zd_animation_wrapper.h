#pragma once

#include <QVariantAnimation>
#include <QWidget>

class ZDEntryTransitionEffect;

// Plays the entry of a dialog once, when the wrapper is first shown: over 500 ms on the "ease"
// curve the child's opacity and scale (about its centre) go from 0 to 1 and it rises from 150
// pixels below its place. Afterwards the child is drawn as it is.
class ZDAnimationWrapper : public QWidget {
    Q_OBJECT

public:
    explicit ZDAnimationWrapper(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }
    bool hasPlayed() const { return m_played; }
    // Shows the frame at progress t (0 to 1) and stops the clock there, for pictures of the entry.
    void showFrame(double t);
    // Ends the entry at once.
    void finish();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void apply(double t);

    QWidget *m_child;
    QVariantAnimation m_animation;
    ZDEntryTransitionEffect *m_effect = nullptr;
    bool m_played = false;
};
