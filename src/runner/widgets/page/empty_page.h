#pragma once

#include <QString>
#include <QWidget>

class ZDScaffold;

// The start page, the route "/empty": the scaffold with the title row (no items) and the falling
// blocks centred in the body. It has no controls; the start-up replaces it.
class EmptyPage : public QWidget {
    Q_OBJECT

public:
    explicit EmptyPage(QString title, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    ZDScaffold *scaffold() const { return m_scaffold; }

private:
    QString m_title;
    ZDScaffold *m_scaffold;
};
