/*
 * Applies a theme to the whole application. ThemeScope gets the new data first. The palette then
 * animates from the current application palette to the target, and finish() sets the final
 * palette, font size and style sheet. follow() registers listeners on two models so that each
 * change runs apply again.
 */
#include "theme_applier.h"

#include "theme_palette.h"
#include "theme_scope.h"
#include "theme_style_sheet.h"
#include "zd_dark_mode_model.h"
#include "zd_theme_model.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

ThemeApplier::ThemeApplier() = default;

ThemeApplier::~ThemeApplier()
{
    // The listeners capture this, so they are removed before the applier is destroyed.
    unfollow();
    if (m_animation)
        delete m_animation.data();
}

void ThemeApplier::apply(std::shared_ptr<const ThemeData> theme, bool animate)
{
    // Skips null data, and data equal to the current by pointer or by value, so repeated
    // notifications do not restart the transition.
    if (!theme || (m_current && (m_current == theme || *m_current == *theme)))
        return;
    const bool first = !m_current;
    m_current = std::move(theme);
    ThemeScope::setApplicationTheme(m_current);

    if (first)
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    m_from = QApplication::palette();  // mid-way through a transition: where it stands now
    m_to = ThemePalette::fromTheme(*m_current);
    // The previous run stops here; the new one starts from m_from, the palette that run had
    // reached.
    if (m_animation)
        m_animation->stop();
    if (first || !animate || m_duration <= 0) {
        finish();
        return;
    }
    if (!m_animation) {
        // Created once, parented to the application and reused for later changes. The connections
        // use it as context, so they end when it is deleted.
        m_animation = new QVariantAnimation(qApp);
        m_animation->setStartValue(0.0);
        m_animation->setEndValue(1.0);
        QObject::connect(m_animation, &QVariantAnimation::valueChanged, m_animation, [this](const QVariant &value) {
            // Only a running animation changes the palette.
            if (m_animation->state() == QAbstractAnimation::Running)
                QApplication::setPalette(ThemePalette::lerp(m_from, m_to, value.toDouble()));
        });
        QObject::connect(m_animation, &QVariantAnimation::finished, m_animation, [this] { finish(); });
    }
    m_animation->setDuration(m_duration);
    m_animation->start();
}

void ThemeApplier::finish()
{
    QApplication::setPalette(m_to);
    QFont font = QApplication::font();
    // The font changes only when bodyMedium has a size that differs after rounding; for example,
    // 14.4 rounds to 14.
    if (const auto size = m_current->textTheme.bodyMedium.fontSize; size && font.pixelSize() != qRound(*size)) {
        font.setPixelSize(qRound(*size));
        QApplication::setFont(font);
    }
    qApp->setStyleSheet(ThemeStyleSheet::fromTheme(*m_current));
    // The kit's widgets paint from ThemeScope; a repaint of each window reaches them all.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->update();
}

void ThemeApplier::follow(std::shared_ptr<ZDThemeModel> themes, std::shared_ptr<ZDDarkModeModel> darkMode)
{
    unfollow();
    m_themes = std::move(themes);
    m_darkMode = std::move(darkMode);
    if (m_themes)
        m_themesListener = m_themes->addListener([this] { applyFollowed(); });
    if (m_darkMode)
        m_darkModeListener = m_darkMode->addListener([this] { applyFollowed(); });
    applyFollowed();
}

void ThemeApplier::applyFollowed()
{
    if (!m_themes)
        return;
    // Without a dark-mode model, the light data are used.
    const ThemeMode mode = m_darkMode ? m_darkMode->mode() : ThemeMode::light;
    apply(m_themes->data(mode));
}

void ThemeApplier::unfollow()
{
    if (m_themes)
        m_themes->removeListener(m_themesListener);
    if (m_darkMode)
        m_darkMode->removeListener(m_darkModeListener);
    m_themes.reset();
    m_darkMode.reset();
}
