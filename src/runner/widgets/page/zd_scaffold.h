#pragma once

#include "foundation/widgets/frame_element.h"

#include <QWidget>

#include <memory>

class ZDAppBar;
class ZDScaffoldModel;

// The page frame of the shell's pages: the title bar above, the body below, on the theme's page
// background. It reads the window's ZDScaffoldModel when first built (and fails with "Provider not
// found: ZDScaffoldModel" where the shell provides none) and paints again when the model notifies.
class ZDScaffold : public QWidget, public FrameElement {
    Q_OBJECT

public:
    ZDScaffold(ZDAppBar *appBar, QWidget *body, QWidget *parent = nullptr);
    ~ZDScaffold() override;

    ZDAppBar *appBar() const { return m_appBar; }
    QWidget *body() const { return m_body; }

    QWidget *frameWidget() override { return this; }
    void performRebuild() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void stopListening();

    ZDAppBar *m_appBar;
    QWidget *m_body;
    std::shared_ptr<ZDScaffoldModel> m_model;
    int m_listener = 0;
};
