#pragma once

#include <QAbstractItemView>
#include <QHash>
#include <QVariantAnimation>

#include <functional>

class FramePacer;
class ZDLogEntryDelegate;

// The list of ZDLogViewer: a model/view list of run-log rows with wrapping rows of their own
// height. It scrolls by rows like a text editor: the position is a top row and a pixel offset into
// it, the scroll bar counts rows, and only the rows on screen are ever measured (heights are kept
// per entry id for the current width). So adding a row costs the same with 100 rows as with
// 100,000, and showing a whole run never measures it all. The rows have `padding` pixels around
// them as a whole. It draws no background of its own.
//
// Rows coming and going do not repaint at once: the view asks its FramePacer for a frame and
// brings its scroll bar and its picture up to date there, so a run adding thousands of entries a
// second repaints at most once a frame. Moving the position (scrolling, the jump to the end)
// repaints at once. A paint draws only the rows in the area to be painted; their texts are laid
// out once (the delegate keeps them) until the width, the fonts or the theme change.
class ZDLogListView : public QAbstractItemView {
    Q_OBJECT

public:
    struct Position {
        int row = 0;
        int offset = 0;  // pixels of the top row above the view
        friend bool operator==(const Position &, const Position &) = default;
    };

    explicit ZDLogListView(QWidget *parent = nullptr);

    void setPadding(int padding);
    int padding() const { return m_padding; }
    void setEntryDelegate(ZDLogEntryDelegate *delegate);
    // The pacer of its frames (none: FramePacer::shared()); it must outlive the view.
    void setFramePacer(FramePacer *pacer);
    // Called whenever the position changes (the scroll-to-top prompt follows it).
    void setPositionListener(std::function<void()> listener) { m_positionListener = std::move(listener); }

    Position position() const { return m_position; }
    // The position that shows the last row at the bottom (the top when everything fits).
    Position bottomPosition() const;
    bool isAtBottom() const;
    void setPosition(Position position);
    void scrollToEnd();
    void scrollToStart();
    // Scrolls by pixels (positive: down), across rows, kept between the top and the bottom.
    void scrollByPixels(int pixels);
    // A drag moved the content by pixels. With bouncing on, a drag past an end pulls the rows
    // away from it (at half the distance); releaseDrag() lets them spring back.
    void dragBy(int pixels);
    void releaseDrag();
    void setBouncing(bool bouncing) { m_bouncing = bouncing; }
    int pull() const { return m_pull; }
    // The scroll offset in pixels, estimated from one-line rows above the top row.
    double approximateOffset() const;
    // The rows drawn now, top to bottom.
    QList<int> visibleRows() const;
    // The row's height as laid out (its padding included).
    int rowHeight(int row) const;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void reset() override;
    void setModel(QAbstractItemModel *model) override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override { return 0; }
    int verticalOffset() const override { return 0; }
    bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &, QItemSelectionModel::SelectionFlags) override {}
    QRegion visualRegionForSelection(const QItemSelection &) const override { return {}; }

    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int rowCount() const;
    int rowWidth() const;
    int contentHeight(int row) const;
    Position clamped(Position position) const;
    void syncScrollBar();
    void scheduleLayout();
    void forgetLayouts();

    ZDLogEntryDelegate *m_delegate = nullptr;
    int m_padding = 10;
    Position m_position;
    bool m_syncing = false;
    bool m_bottomBeforeReset = false;
    FramePacer *m_pacer;
    mutable QHash<QString, int> m_heights;  // content height per entry id, at m_heightsWidth
    mutable int m_heightsWidth = -1;
    std::function<void()> m_positionListener;
    QMetaObject::Connection m_resetConnection;
    bool m_bouncing = false;
    int m_pull = 0;  // pixels the rows are pulled down (positive) or up past an end
    QVariantAnimation m_springBack;
};
