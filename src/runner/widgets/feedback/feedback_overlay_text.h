#pragma once

#include "controls/base/localizations_delegate.h"

#include <QLocale>
#include <QString>

#include <memory>

class QWidget;

// The feedback overlay's own captions, in the window's language.
class FeedbackOverlayText {
public:
    virtual ~FeedbackOverlayText() = default;

    virtual QString hint() const = 0;    // the text field's hint
    virtual QString submit() const = 0;  // the send button
    virtual QString undo() const = 0;    // takes the last stroke away
    virtual QString clear() const = 0;   // takes every stroke away
    virtual QString close() const = 0;   // leaves without sending
    virtual QString penColor() const = 0;  // tooltip of a colour dot

    static const FeedbackOverlayText &of(QWidget *context);
    static std::shared_ptr<const LocalizationsDelegateBase> delegate();
};

// "en" gives the English, "nl" the Dutch variant; any other language throws.
const FeedbackOverlayText &lookupFeedbackOverlayText(const QLocale &locale);
