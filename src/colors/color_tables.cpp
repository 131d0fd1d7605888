#include "color_tables.h"

#include "colors/p_named.h"
#include "colors/p_ral.h"
#include "colors/tables/p_cmyk_coated.h"
#include "colors/tables/p_cmyk_uncoated.h"
#include "colors/tables/p_guide_coated.h"
#include "colors/tables/p_guide_uncoated.h"

const QList<const ColorTable *> &aCOLORS()
{
    // Built once, thread-safely; the tables come into being in search order.
    static const QList<const ColorTable *> tables{&p_named(),         &p_guide_coated(),
                                                  &p_guide_uncoated(), &p_cmyk_coated(),
                                                  &p_cmyk_uncoated(),  &p_ral()};
    return tables;
}

const ColorTable *name2table(const QString &name)
{
    for (const ColorTable *table : aCOLORS()) {
        if (table->name2hex.contains(name))
            return table;
    }
    return nullptr;
}

QString name2hex(const QString &name)
{
    for (const ColorTable *table : aCOLORS()) {
        const auto it = table->name2hex.constFind(name);
        if (it != table->name2hex.constEnd())
            return *it;
    }
    return QString();
}

void colorsInit()
{
    // The codes are upper-cased while each list is built, so building is all there is to do.
    aCOLORS();
}
