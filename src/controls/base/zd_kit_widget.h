#pragma once

#include "localizations.h"
#include "zd_disabled.h"

#include "foundation/widgets/frame_element.h"
#include "foundation/widgets/zd_provider.h"

#include <QEvent>
#include <QWidget>

// What the kit's controls share: the `disabled` flag, drawn at half opacity by ZDDisabled's rule
// (the control decides itself what it no longer does), and a rebuild in the frame after the
// window's language changed, so that the texts its providers give are read anew. Base is QWidget
// or one of its subclasses.
template <class Base = QWidget>
class ZDKitWidget : public Base, public FrameElement {
public:
    using Base::Base;

    bool isDisabled() const { return m_disabled; }
    void setDisabled(bool disabled)
    {
        if (disabled == m_disabled)
            return;
        m_disabled = disabled;
        ZDDisabled::dim(this, disabled);
        disabledChanged();
        this->update();
    }

    QWidget *frameWidget() override { return this; }

protected:
    // Read the texts and settings anew; by default lay out and paint again.
    virtual void rebuild()
    {
        this->updateGeometry();
        this->update();
    }
    virtual void disabledChanged() {}

    void performRebuild() override { rebuild(); }

    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // Registers this control with the window's localisations: a new language rebuilds it.
            // (Not on a change of parent: a provider being constructed is not ready to be asked.)
            ZDProvider<Localizations>::maybeOf(this);
        }
        if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
            ZDDisabled::refresh(this);
        return Base::event(event);
    }

private:
    bool m_disabled = false;
};
