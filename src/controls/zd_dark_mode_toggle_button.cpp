/*
 * A round icon button that shows a moon in light mode and a sun in dark mode, and flips the shared
 * dark mode model when tapped. ZDConsumer rebuilds the content from the provided model. Each build
 * reuses the existing ModeIcon, rewires its click to the current model and sets which icon it
 * shows.
 */
#include "zd_dark_mode_toggle_button.h"

#include "theme_scope.h"
#include "zd_dark_mode_model.h"

#include "foundation/widgets/zd_consumer.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The icon set's "moon" and "sun" (Lucide, ISC licence; see assets/LICENSES), drawn with the kit's
// thinner stroke. Placeholders "%1" for the colour.
const char *const kMoon =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" stroke="%1" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"><path d="M20.985 12.486a9 9 0 1 1-9.473-9.472c.405-.022.617.46.402.803a6 6 0 0 0 8.268 8.268c.344-.215.825-.004.803.401"/></svg>)";
const char *const kSun =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24" fill="none" stroke="%1" stroke-width="1.6" stroke-linecap="round" stroke-linejoin="round"><circle cx="12" cy="12" r="4"/><path d="M12 2v2"/><path d="M12 20v2"/><path d="m4.93 4.93 1.41 1.41"/><path d="m17.66 17.66 1.41 1.41"/><path d="M2 12h2"/><path d="M20 12h2"/><path d="m6.34 17.66-1.41 1.41"/><path d="m19.07 4.93-1.41 1.41"/></svg>)";

// The tappable icon. No focus ring; a light circle while hovered or pressed.
class ModeIcon : public QAbstractButton {
public:
    ModeIcon(double size, QWidget *parent) : QAbstractButton(parent), m_size(size)
    {
        setFixedSize(qRound(size), qRound(size));
        setCursor(Qt::PointingHandCursor);
        // Focus comes only by Tab, so a click does not take focus.
        setFocusPolicy(Qt::TabFocus);
    }

    void setDarkModeIcon(bool darkModeIcon)
    {
        // Skips the update for an unchanged choice only once the object name is set, so the first
        // call always names the icon.
        if (darkModeIcon == m_darkModeIcon && !objectName().isEmpty())
            return;
        m_darkModeIcon = darkModeIcon;
        setObjectName(darkModeIcon ? QStringLiteral("darkMode") : QStringLiteral("lightMode"));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The theme's icon colour comes first, then the icon colour the scope inherits, then
        // black.
        const QColor color =
            ThemeScope::of(this)->iconTheme.color.value_or(ThemeScope::iconColor(this).value_or(QColor(Qt::black)));
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isDown() || underMouse()) {
            QColor overlay = color;
            // This sets the overlay's alpha outright: 12% when pressed, 8% when hovered.
            overlay.setAlphaF(isDown() ? 0.12f : 0.08f);
            painter.setPen(Qt::NoPen);
            painter.setBrush(overlay);
            painter.drawEllipse(rect());
        }
        // The colour goes into the SVG as #rrggbb, which drops its alpha; the opacity set below
        // restores it.
        const QString svg = QString::fromLatin1(m_darkModeIcon ? kMoon : kSun).arg(color.name(QColor::HexRgb));
        QSvgRenderer renderer(svg.toUtf8());
        painter.setOpacity(color.alphaF());
        renderer.render(&painter, QRectF(0, 0, m_size, m_size));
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
            auto *host = static_cast<BuiltContentHost *>(context);
            // This is null when the host holds no ModeIcon yet, as on the first build, so a new
            // icon is made.
            auto *icon = dynamic_cast<ModeIcon *>(host->content());
            if (!icon)
                icon = new ModeIcon(size, nullptr);
            // Rewired at every build, so the tap reaches the model that is provided now.
            QObject::disconnect(icon, &QAbstractButton::clicked, nullptr, nullptr);
            // The lambda holds a copy of the shared pointer, which keeps that model alive while
            // the connection lasts.
            QObject::connect(icon, &QAbstractButton::clicked, icon, [model] { model->toggleMode(); });
            // Light mode shows the moon and dark mode the sun.
            icon->setDarkModeIcon(model->mode() == ThemeMode::light);
            return icon;
        });
    consumer->setFixedHeight(qRound(size));
    layout->addWidget(consumer);
}

QString ZDDarkModeToggleButton::iconName() const
{
    // Gives "darkMode" or "lightMode", or an empty string when no ModeIcon child exists yet.
    const auto *icon = findChild<ModeIcon *>();
    return icon ? icon->objectName() : QString();
}
