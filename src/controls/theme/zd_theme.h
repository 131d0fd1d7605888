#pragma once

#include <QString>

#include <array>

class ITheme;

// The named themes, in this order. The value names are data: forCustomer compares them with
// customer names.
enum class ZDTheme { Default, Norvo, JX, Plessa, Oskeldam, Brekkel, Varmo };

namespace ZDThemes {

constexpr std::array<ZDTheme, 7> values = {ZDTheme::Default, ZDTheme::Norvo,    ZDTheme::JX,   ZDTheme::Plessa,
                                           ZDTheme::Oskeldam, ZDTheme::Brekkel, ZDTheme::Varmo};

QString name(ZDTheme theme);      // "Norvo"
QString toString(ZDTheme theme);  // "ZDTheme.Norvo"

// The first value whose name equals the customer name, both lower-cased (the name is not
// trimmed); Default when none does.
ZDTheme forCustomer(const QString &customerName);

// The theme's one shared instance, made on first use.
const ITheme &instance(ZDTheme theme);

}  // namespace ZDThemes
