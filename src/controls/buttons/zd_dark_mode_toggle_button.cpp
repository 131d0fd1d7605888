/*
 * Builds the header's light/dark switch as a padded row holding a ZDConsumer of ZDDarkModeModel.
 * The consumer's builder either reuses the ModeIcon it built before or creates one, then points
 * its tap at the current model. The icon's object name records which icon it draws, and iconName
 * reads that name back by searching the children. Painting uses the theme's icon colour and draws
 * a translucent circle under the icon while it is hovered or pressed.
 */
#include "zd_dark_mode_toggle_button.h"

#include "controls/icons/zd_icon_painter.h"
#include "controls/theme/theme_scope.h"
#include "controls/theme/zd_dark_mode_model.h"

#include "foundation/widgets/zd_consumer.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace {

// The tappable icon. No focus ring; a light circle while hovered or pressed.
class ModeIcon : public QAbstractButton {
public:
    ModeIcon(double size, QWidget *parent) : QAbstractButton(parent), m_size(size)
    {
        // The widget size is rounded to whole pixels, while painting keeps the fractional size.
        setFixedSize(qRound(size), qRound(size));
        setCursor(Qt::PointingHandCursor);
        // Tab focus only, so a mouse click leaves no focus on it.
        setFocusPolicy(Qt::TabFocus);
    }

    void setDarkModeIcon(bool darkModeIcon)
    {
        // The empty-name check lets the first call set the name, even though m_darkModeIcon
        // already starts true.
        if (darkModeIcon == m_darkModeIcon && !objectName().isEmpty())
            return;
        m_darkModeIcon = darkModeIcon;
        setObjectName(darkModeIcon ? QStringLiteral("darkMode") : QStringLiteral("lightMode"));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Falls back from the theme's icon colour to the ambient one, then to black.
        const QColor color =
            ThemeScope::of(this)->iconTheme.color.value_or(ThemeScope::iconColor(this).value_or(QColor(Qt::black)));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse()) {
            QColor overlay = color;
            // Pressed uses 12 % and hover 8 %, on a circle filling the widget.
            overlay.setAlphaF(isDown() ? 0.12f : 0.08f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(overlay);
            painter.drawEllipse(rect());
        }
        ZDIconPainter::paint(painter, QRectF(0, 0, m_size, m_size), m_darkModeIcon ? ZDIcons::darkMode : ZDIcons::lightMode,
                             color);
    }

private:
    double m_size;
    bool m_darkModeIcon = true;
};

}  // namespace

ZDDarkModeToggleButton::ZDDarkModeToggleButton(double size, const QMargins &padding, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    auto *consumer = new ZDConsumer<ZDDarkModeModel>(
        [size](QWidget *context, const std::shared_ptr<ZDDarkModeModel> &model, QWidget *) -> QWidget * {
            // The builder's context is taken to be the consumer's BuiltContentHost. Its current
            // content is reused when it is a ModeIcon, so the same widget stays in place across
            // builds.
            auto *host = static_cast<BuiltContentHost *>(context);
            auto *icon = dynamic_cast<ModeIcon *>(host->content());
            if (!icon)
                icon = new ModeIcon(size, nullptr);
            // Rewired at every build, so the tap reaches the model that is provided now.
            QObject::disconnect(icon, &QAbstractButton::clicked, nullptr, nullptr);
            // The lambda holds this build's model by shared pointer. Using icon as the context
            // ends the connection along with the icon.
            QObject::connect(icon, &QAbstractButton::clicked, icon, [model] { model->toggleMode(); });
            // In light mode the moon (darkMode) is shown, which is the mode a tap switches to.
            icon->setDarkModeIcon(model->mode() == ThemeMode::light);
            return icon;
        });
    consumer->setFixedHeight(qRound(size));
    layout->addWidget(consumer);
}

QString ZDDarkModeToggleButton::iconName() const
{
    // findChild searches recursively, so it finds the icon inside the consumer; it returns the
    // empty text before the first build.
    const auto *icon = findChild<ModeIcon *>();
    return icon ? icon->objectName() : QString();
}
