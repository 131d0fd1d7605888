#pragma once

#include <QString>

#include <functional>

// A caption, heading, label or tooltip of the kit: a function that gives the text. Controls call
// it whenever they lay out or paint, so a text looked up in the window's language follows a change
// of language at the next frame. An empty provider counts as no text.
using ZDTextProvider = std::function<QString()>;

// A provider of a fixed text.
inline ZDTextProvider fixedText(QString text)
{
    return [text = std::move(text)] { return text; };
}

// The provider's text, "" for an empty provider.
inline QString textOf(const ZDTextProvider &provider)
{
    return provider ? provider() : QString();
}
