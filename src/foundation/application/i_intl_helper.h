#pragma once

#include <QFuture>

// Localisation helper that the language model refreshes after a change of language.
class IIntlHelper {
public:
    virtual ~IIntlHelper() = default;
    virtual QFuture<void> refresh() = 0;
};
