/*
 * The English WidgetKitText: "About " before the title.
 */
#pragma once

#include "widget_kit_text.h"

class WidgetKitTextEn : public WidgetKitText {
public:
    QString about(const QString &title) const override { return QStringLiteral("About ") + title; }
};
