/*
 * English captions for the feedback overlay: fixed literals with no state, one per control of the
 * sheet and the tool column.
 */
#pragma once

#include "feedback_overlay_text.h"

class FeedbackOverlayTextEn : public FeedbackOverlayText {
public:
    QString hint() const override { return QStringLiteral("What is wrong, or what would you like to see?"); }
    QString submit() const override { return QStringLiteral("Submit"); }
    QString undo() const override { return QStringLiteral("Undo"); }
    QString clear() const override { return QStringLiteral("Clear drawing"); }
    QString close() const override { return QStringLiteral("Close"); }
    QString penColor() const override { return QStringLiteral("Pen colour"); }
};
