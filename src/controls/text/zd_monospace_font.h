#pragma once

#include <QWidget>

// Makes the monospaced family "Roboto Mono" (the kit's own font resource) the default text style
// of its child, over the ambient style.
class ZDMonospaceFont : public QWidget {
    Q_OBJECT

public:
    explicit ZDMonospaceFont(QWidget *child, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // The family as the font database knows it.
    static QString family();

private:
    QWidget *m_child;
};
