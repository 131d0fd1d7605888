#pragma once

#include <QWidget>

#include <memory>
#include <vector>

struct ThemeData;

// The title bar of the shell's pages, the full width by 56 px, in the theme's app-bar colours: the
// title at the start (no back button), the items at the end, the last of them 16 px from the edge.
// The items live in a theme of their own: the window's, with icons in the app bar's foreground
// colour and, as the only extension, the button theme extension with all three show-icon flags
// set (a button among them always shows its icon). The title's texts take the app bar's title
// style and foreground colour. Both follow a change of theme.
class ZDAppBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int kHeight = 56;
    static constexpr int kTitleSpacing = 16;
    static constexpr int kEndSpace = 16;

    // No items: the title alone.
    explicit ZDAppBar(QWidget *title, std::vector<QWidget *> items = {}, QWidget *parent = nullptr);

    QWidget *title() const { return m_title; }
    const std::vector<QWidget *> &items() const { return m_items; }
    QWidget *itemsHost() const { return m_itemsHost; }

    // The items' theme for a window theme.
    static std::shared_ptr<const ThemeData> itemsTheme(const ThemeData &window);

    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void applyItemsTheme();

    QWidget *m_title;
    std::vector<QWidget *> m_items;
    QWidget *m_itemsHost;
    std::shared_ptr<const ThemeData> m_itemsBase;  // the window theme the items' theme was made from
};
