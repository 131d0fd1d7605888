#pragma once

#include "foundation/json/json_object.h"

#include <QString>

#include <optional>

// The order limit of a shop file (its record's "shop_order_amount_limit") and the quantity texts of
// a sheet that set it. What is read here ends up in the production back end or in the backup that
// must give it back, so nothing is guessed: a text that is not plainly a number, or a number that
// cannot be held exactly, is refused rather than read as something else.
class OrderLimit {
public:
    static const QString &fieldName();  // "shop_order_amount_limit"

    enum class Verdict {
        number,      // the quantity reads as `value`
        notNumeric,  // no units ("10K"), no decimal comma ("1,5"), no point without digits ("1.")
        notWhole,    // a fraction ("12.5", "3.7", "0.5"): never cut to a different number
        outOfRange,  // digits past the 64-bit range: never clamped to a different number
    };
    struct Quantity {
        Verdict verdict = Verdict::notNumeric;
        qint64 value = 0;
    };

    // A sheet's quantity: an optional sign, digits, and at most one point with digits behind it
    // (12, +12, 12.0, -4). Only whole numbers are read: zeros alone may follow the point (12.0 is
    // 12), any other fraction is notWhole (3.7 is not 3).
    static Quantity readQuantity(const QString &text);

    // The record's current limit as a whole number: 0 when the record lacks it (or holds null), an
    // integer, a real number without a fraction (12.0), or a text of digits with an optional sign.
    // None for anything else (12.5, "10K", a list): a backup could not give such a value back.
    static std::optional<qint64> ofRecord(const JsonObject &record);
};
