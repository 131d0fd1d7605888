#pragma once

#include "frame_element.h"

#include <QPointer>
#include <QWidget>

// The common frame of the widgets that rebuild their content from provided values (consumers,
// selector): a margin-free layout that holds the built content, a rebuild in the first frame
// after construction, and a fresh read of the provided values after a provider hands down
// another value.
class BuiltContentHost : public QWidget, public FrameElement {
public:
    explicit BuiltContentHost(QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }
    QWidget *frameWidget() override { return this; }

    void didChangeDependencies() override;

protected:
    // Whether the provided values must be read (again) before this build.
    bool needsRead() const { return !m_hasRead || m_dependenciesChanged; }
    bool hasRead() const { return m_hasRead; }
    void markRead();

    // Shows built as the content; the current content stays when built is it.
    void setContent(QWidget *built);

private:
    bool m_hasRead = false;
    bool m_dependenciesChanged = false;
    QPointer<QWidget> m_content;
};
