/*
 * Dutch captions for the feedback overlay, override for override the same as the English variant
 * and just as stateless.
 */
#pragma once

#include "feedback_overlay_text.h"

class FeedbackOverlayTextNl : public FeedbackOverlayText {
public:
    QString hint() const override { return QStringLiteral("Wat gaat er mis, of wat zou u graag zien?"); }
    QString submit() const override { return QStringLiteral("Verzenden"); }
    QString undo() const override { return QStringLiteral("Ongedaan maken"); }
    QString clear() const override { return QStringLiteral("Tekening wissen"); }
    QString close() const override { return QStringLiteral("Sluiten"); }
    QString penColor() const override { return QStringLiteral("Penkleur"); }
};
