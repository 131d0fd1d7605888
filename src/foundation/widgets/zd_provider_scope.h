#pragma once

#include "frame_element.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <typeindex>

// What every ZDProvider is, whatever its value type: a widget that hands one value of one exact
// type down to its subtree and remembers who looked it up, to tell them when it is replaced.
class ZDProviderScope : public QWidget, public FrameElement {
public:
    std::type_index valueType() const { return m_type; }

    // The nearest provider of exactly that type above the context (the context itself and
    // providers of other types, base or derived, do not count), or nullptr.
    static ZDProviderScope *nearest(const QWidget *context, std::type_index type);

    // The value (made first when it is not there yet); the dependant hears of its replacement.
    std::shared_ptr<void> valueFor(QWidget *dependant);

    QWidget *child() const { return m_child; }
    void setChild(QWidget *child);  // the previous child is deleted

    QWidget *frameWidget() override { return this; }

protected:
    ZDProviderScope(std::type_index type, QWidget *child, QWidget *parent);

    virtual std::shared_ptr<void> erasedValue() = 0;
    // Tells every dependant still alive that the handed-down value was replaced.
    void notifyDependants();
    // Removes the subtree before the value goes, so nothing below outlives what it reads.
    void deleteChild();

private:
    std::type_index m_type;
    QPointer<QWidget> m_child;
    QList<QPointer<QWidget>> m_dependants;
};
