/*
 * Decides how a label renders its value, with no widgets involved, so ZDLabel only acts on the
 * returned ZDLabelContent. classifyLabel dispatches on the view type. Form tries a JSON tree
 * first, then a swatch, then plain text. The compact views try a swatch, then put compactText on
 * one line, and tile and grid add the fixed box width. toJsonMap turns text into the map the tree
 * shows, and swatchDecoration builds the box that ZDLabel paints for a swatch.
 */
#include "zd_label_rules.h"

#include "controls/base/zd_border_decoration.h"

#include "colors/rgb.h"
#include "colors/rgb_extension.h"
#include "foundation/logging/not_implemented_exception.h"
#include "foundation/text/string_extension.h"

namespace ZDLabelRules {

namespace {

QString cased(const QString &value, bool uppercase) { return uppercase ? value.toUpper() : value; }

QColor swatchColorOf(const QString &value) { return RgbExtension::toColor(RGB::fromString(value)); }

ZDLabelContent swatch(const QString &value, bool compact)
{
    ZDLabelContent content;
    content.kind = ZDLabelContent::Kind::swatch;
    content.swatchColor = swatchColorOf(value);
    content.compact = compact;
    return content;
}

}  // namespace

ZDLabelContent classifyLabel(const QString &value, ViewType viewType, bool uppercase)
{
    switch (viewType) {
    case ViewType::list:
    case ViewType::card:
        // List and card throw for every value, before the value is looked at.
        throw NotImplementedException(QStringLiteral("ZDLabel: %1").arg(toString(viewType)));
    case ViewType::form: {
        // The JSON test comes first, so text that looks like JSON is never treated as a colour
        // code. A tree ignores the uppercase option.
        if (looksLikeJson(value)) {
            ZDLabelContent content;
            content.kind = ZDLabelContent::Kind::jsonTree;
            content.tree = toJsonMap(value);
            return content;
        }
        if (looksLikeHexColor(value))
            return swatch(value, false);
        ZDLabelContent content;
        content.text = cased(value, uppercase);
        return content;
    }
    case ViewType::tile:
    case ViewType::grid:
    case ViewType::table:
    case ViewType::cell: {
        const bool boxed = viewType == ViewType::tile || viewType == ViewType::grid;
        // A default ZDLabelContent has the kind text, so the check below picks out the case that
        // is not a swatch.
        ZDLabelContent content = looksLikeHexColor(value) ? swatch(value, true) : ZDLabelContent{};
        if (content.kind == ZDLabelContent::Kind::text) {
            // Upper-casing happens before compacting, so compactText inspects the upper-cased
            // text.
            content.text = compactText(cased(value, uppercase));
            content.compact = true;
        }
        // The box width is set for swatches too, not only for text.
        if (boxed)
            content.boxWidth = kCompactBoxWidth;
        return content;
    }
    }
    // Reached only for a ViewType value that none of the cases above matches.
    throw NotImplementedException(QStringLiteral("ZDLabel: unknown view type"));
}

QString compactText(const QString &text)
{
    if (!looksLikeJson(text))
        return StringExtension::resolveSoftHyphen(text);
    QString spaced = text;
    // The three replacements add blanks after colons and commas; for example {"a":"b","c":1,"d":2}
    // becomes {"a": "b", "c": 1, "d": 2}, the last step covering a comma that follows a number.
    spaced.replace(QStringLiteral("\":"), QStringLiteral("\": "));
    spaced.replace(QStringLiteral("\","), QStringLiteral("\", "));
    spaced.replace(QStringLiteral(",\""), QStringLiteral(", \""));
    if (spaced.size() <= kCompactMaxLength)
        return spaced;
    qsizetype cut = kCompactMaxLength;
    // When the 64th UTF-16 unit opens a surrogate pair, keeping it would leave half a character,
    // so the cut moves to 63.
    if (spaced.at(cut - 1).isHighSurrogate())
        --cut;  // never half a character
    return spaced.left(cut) + QStringLiteral("...");
}

JsonObject toJsonMap(const QString &text)
{
    // A top-level list is wrapped as {"array": [...]}, so the tree always receives a map.
    const QString wrapped = text.startsWith(u'[') && text.endsWith(u']')
                                ? QStringLiteral("{\"array\":") + text + QStringLiteral("}")
                                : text;
    // Checked first: the reader turns unreadable text into an empty map (and logs it).
    if (isJsonParsable(wrapped)) {
        const JsonObject decoded = JsonObject::fromJsonString(wrapped);
        // Valid JSON that does not decode to a map falls through to the error map below.
        if (decoded.isMap())
            return decoded;
    }
    // The error entry holds the caller's text unchanged, without the list wrapper.
    return JsonObject::fromMap({{QStringLiteral("error"), JsonValue(text)}});
}

ZDBoxDecoration swatchDecoration(const QColor &color)
{
    return ZDBorderDecoration::allRound(QColor(Qt::black), {.backgroundColor = color, .borderRadius = 2.5, .borderWidth = 2});
}

}  // namespace ZDLabelRules
