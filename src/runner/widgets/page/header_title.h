#pragma once

#include <QString>
#include <QWidget>

class HeaderIcon;
class ZDText;

// The title row of the shell's pages and the login page: the page title's HeaderIcon, a gap of
// 20 px and the title as text (in the surrounding text style: the app bar's title style).
class HeaderTitle : public QWidget {
    Q_OBJECT

public:
    static constexpr int kGap = 20;

    explicit HeaderTitle(const QString &title, QWidget *parent = nullptr);

    HeaderIcon *icon() const { return m_icon; }
    ZDText *text() const { return m_text; }

private:
    HeaderIcon *m_icon;
    ZDText *m_text;
};
