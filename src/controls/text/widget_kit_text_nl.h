/*
 * The Dutch WidgetKitText: "Over " before the title.
 */
#pragma once

#include "widget_kit_text.h"

class WidgetKitTextNl : public WidgetKitText {
public:
    QString about(const QString &title) const override { return QStringLiteral("Over ") + title; }
};
