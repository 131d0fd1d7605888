/*
 * Wraps one child in a vertical layout at least ceil(height) pixels high. An opacity effect exists
 * only while setOpacity is below 1.
 */
#include "custom_popup_menu_item.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include <cmath>

CustomPopupMenuItem::CustomPopupMenuItem(double height, QWidget *child, QWidget *parent)
    : QWidget(parent), m_height(height), m_child(child)
{
    setMinimumHeight(static_cast<int>(std::ceil(height)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child, 0, Qt::AlignLeft | Qt::AlignVCenter);
}

void CustomPopupMenuItem::setOpacity(double opacity)
{
    if (opacity >= 1.0) {
        if (m_fade) {
            // At full opacity the effect is removed; setGraphicsEffect deletes the old one.
            setGraphicsEffect(nullptr);
            m_fade = nullptr;
        }
        return;
    }
    if (!m_fade) {
        m_fade = new QGraphicsOpacityEffect(this);
        setGraphicsEffect(m_fade);
    }
    m_fade->setOpacity(std::max(0.0, opacity));
}
