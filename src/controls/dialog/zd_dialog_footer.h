#pragma once

#include <QList>

#include <memory>

struct ThemeData;
#include <QWidget>

// The dialog's footer bar: 72 pixels high, 20 pixels padding, its children in a row at the right
// on the footer colour with the two bottom corners rounded. Its children live in the dialog's
// theme; where the theme's icon colour would not stand out from the footer (3 : 1: the light grey
// icons of dark themes on a grey footer), in a copy of it with a lighter or darker shade of that
// colour (ZDContrast::atLeast).
class ZDDialogFooter : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 72;
    static constexpr int kPadding = 20;

    explicit ZDDialogFooter(const QList<QWidget *> &children, QWidget *parent = nullptr);

    // The theme of the children for a dialog theme: the same theme when its icons stand out.
    static std::shared_ptr<const ThemeData> childrenTheme(const std::shared_ptr<const ThemeData> &dialog);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_row;
    std::shared_ptr<const ThemeData> m_base;  // the dialog theme the children's theme was made from
};
