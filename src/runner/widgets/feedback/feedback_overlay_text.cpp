/*
 * Looks up the overlay's captions by language through the shared English-or-Dutch helper. It
 * exposes them to widgets and as one delegate that is built once and shared by every caller.
 */
#include "feedback_overlay_text.h"

#include "feedback_overlay_text_en.h"
#include "feedback_overlay_text_nl.h"

#include "controls/base/localizations.h"

const FeedbackOverlayText &lookupFeedbackOverlayText(const QLocale &locale)
{
    return lookupEnglishOrDutch<FeedbackOverlayText, FeedbackOverlayTextEn, FeedbackOverlayTextNl>(
        locale, "FeedbackOverlayText: unsupported locale");
}

const FeedbackOverlayText &FeedbackOverlayText::of(QWidget *context)
{
    return Localizations::of<FeedbackOverlayText>(context);
}

std::shared_ptr<const LocalizationsDelegateBase> FeedbackOverlayText::delegate()
{
    static const auto d = std::make_shared<const EnglishDutchDelegate<FeedbackOverlayText, lookupFeedbackOverlayText>>();
    return d;
}
