/*
 * Builds the failed-application window: a fixed-height title bar, then the message in a padded red
 * box, centred between two stretches. The window sets the fallback theme on itself in its
 * constructor, and TitleBar and the page read their colours through ThemeScope. The message label
 * shows the rich text from ZDFailedApplicationText. It does not open links itself: it passes each
 * activated link to ZDUrlOpener.
 */
#include "zd_failed_application.h"

#include "controls/base/zd_url_opener.h"
#include "controls/text/zd_text.h"
#include "controls/theme/theme_defaults.h"
#include "controls/theme/theme_scope.h"
#include "zd_failed_application_text.h"

#include <QLabel>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int kAppBarHeight = 56;

// The title bar in the theme's app bar colours.
class TitleBar : public QWidget {
public:
    explicit TitleBar(const QString &title)
    {
        setFixedHeight(kAppBarHeight);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        const std::shared_ptr<const ThemeData> theme = ThemeScope::of(this);
        TextStyle style = theme->textTheme.titleLarge;
        // The colour is left unset here; paintEvent supplies the app bar's foreground colour.
        style.color = std::nullopt;
        m_title = new ZDText(title, {.style = style, .fade = true});
        row->addWidget(m_title, 1, Qt::AlignVCenter);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const AppBarTheme bar = ThemeDefaults::appBar(*ThemeScope::of(this));
        const QColor fill = bar.backgroundColor.value_or(Qt::white);
        const QColor text = bar.foregroundColor.value_or(Qt::black);
        TextStyle style = ThemeScope::of(this)->textTheme.titleLarge;
        style.color = text;
        // Restyles only when the resolved colour differs, so repeated paints do not set the style
        // again each time.
        if (m_title->resolvedStyle().color != text)
            m_title->setStyle(style);
        QPainter(this).fillRect(rect(), fill);
    }

private:
    ZDText *m_title;
};

// The red box around the message.
class MessageBox : public QWidget {
public:
    explicit MessageBox(QLabel *message)
    {
        auto *layout = new QVBoxLayout(this);
        const int p = ZDFailedApplicationText::kPadding;
        layout->setContentsMargins(p, p, p, p);
        layout->addWidget(message);
        // Maximum in both directions: the box keeps its content's size instead of spreading over
        // the page.
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor::fromRgba(ZDFailedApplicationText::kBoxColor));
    }
};

}  // namespace

ZDFailedApplication::ZDFailedApplication(QString title, QString message, QWidget *parent) : QWidget(parent)
{
    setWindowTitle(title);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    ThemeScope::setTheme(this, ThemeData::fallback());
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new TitleBar(title));

    m_message = new QLabel;
    m_message->setTextFormat(Qt::RichText);
    m_message->setText(ZDFailedApplicationText::toHtml(message));
    m_message->setTextInteractionFlags(Qt::TextBrowserInteraction);
    m_message->setOpenExternalLinks(false);
    // No wrapping: each message line stays one line, and the box widens to fit the longest one.
    m_message->setWordWrap(false);
    // White text on a transparent background lets the red fill painted by MessageBox show through.
    m_message->setStyleSheet(QStringLiteral("QLabel { color: white; background: transparent; }"));
    QFont font = m_message->font();
    font.setPixelSize(14);
    m_message->setFont(font);
    connect(m_message, &QLabel::linkActivated, this,
            [](const QString &link) { ZDUrlOpener::current().open(QUrl(link)); });

    page->addStretch();
    page->addWidget(new MessageBox(m_message), 0, Qt::AlignCenter);
    page->addStretch();
}

void ZDFailedApplication::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), ThemeScope::of(this)->scaffoldBackgroundColor);
}
