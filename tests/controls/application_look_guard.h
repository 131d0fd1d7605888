#pragma once

#include "controls/theme/theme_scope.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

// Puts back what a ThemeApplier leaves on the application, for the tests that run after in the
// same process: the style, palette, default font and style sheet, and ThemeScope's application
// theme. The sheet matters most: while the application has one, Qt passes no parent's palette on
// to its children. Declare the guard before the applier, so that it restores once the applier is
// gone.
class ApplicationLookGuard {
public:
    ApplicationLookGuard()
        : m_style(QApplication::style()->name()), m_palette(QApplication::palette()), m_font(QApplication::font()),
          m_styleSheet(qApp->styleSheet()), m_theme(ThemeScope::applicationTheme())
    {
    }

    ~ApplicationLookGuard()
    {
        qApp->setStyleSheet(m_styleSheet);
        // A new style brings its own palette, so the palette comes after it.
        if (QApplication::style()->name().compare(m_style, Qt::CaseInsensitive) != 0)
            QApplication::setStyle(QStyleFactory::create(m_style));
        QApplication::setPalette(m_palette);
        QApplication::setFont(m_font);
        ThemeScope::setApplicationTheme(m_theme);
    }

    ApplicationLookGuard(const ApplicationLookGuard &) = delete;
    ApplicationLookGuard &operator=(const ApplicationLookGuard &) = delete;

private:
    QString m_style;
    QPalette m_palette;
    QFont m_font;
    QString m_styleSheet;
    std::shared_ptr<const ThemeData> m_theme;
};
