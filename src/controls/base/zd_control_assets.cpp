/*
 * Hands out the control kit's resource paths and font families. Every entry point first registers
 * the resource bundle, once. Fonts are added to Qt's font database only the first time their
 * family is asked for, and the family name is cached after that.
 */
#include "zd_control_assets.h"

#include <QDir>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QStringList>

// Outside any namespace, as Q_INIT_RESOURCE requires.
static void registerControlResources() { Q_INIT_RESOURCE(zd_controls_assets); }

namespace {

const QString kRoot = QStringLiteral(":/zd_controls/");

// Loads the font files once; the first family of the first file that loads is the answer.
QString loadFamily(const QStringList &files)
{
    // The fonts are read from the resources, so the resources must be registered before
    // addApplicationFont.
    ZDControlAssets::ensureRegistered();
    QString family;
    for (const QString &file : files) {
        // Every file is added even after a family is found, so all weights and subsets become
        // available under that family; a failed file gives id −1 and is skipped.
        const int id = QFontDatabase::addApplicationFont(kRoot + file);
        const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        if (family.isEmpty() && !families.isEmpty())
            family = families.first();
    }
    return family;
}

}  // namespace

void ZDControlAssets::ensureRegistered()
{
    // A function-local static runs the registration exactly once, also when first calls happen at
    // the same time.
    static const bool registered = [] {
        registerControlResources();
        return true;
    }();
    Q_UNUSED(registered);
}

QString ZDControlAssets::lucideSvgPath(const QString &lucideName)
{
    ensureRegistered();
    return kRoot + QStringLiteral("icons/lucide/") + lucideName + QStringLiteral(".svg");
}

QString ZDControlAssets::logoPath()
{
    ensureRegistered();
    return kRoot + QStringLiteral("icons/oskeldam.png");
}

QString ZDControlAssets::gearAnimationPath()
{
    ensureRegistered();
    return kRoot + QStringLiteral("animations/1193453537loading-gear-8.gif");
}

QString ZDControlAssets::tetrisAnimationPath()
{
    ensureRegistered();
    return kRoot + QStringLiteral("animations/tetris-loading-636b2b0944.gif");
}

QString ZDControlAssets::robotoMonoFamily()
{
    static const QString family = loadFamily({
        QStringLiteral("fonts/RobotoMono/roboto-mono-latin-400-normal.woff"),
        QStringLiteral("fonts/RobotoMono/roboto-mono-latin-700-normal.woff"),
        QStringLiteral("fonts/RobotoMono/roboto-mono-latin-ext-400-normal.woff"),
        QStringLiteral("fonts/RobotoMono/roboto-mono-latin-ext-700-normal.woff"),
    });
    return family;
}

QString ZDControlAssets::iconFontFamily(const QString &tableFamily)
{
    // Only these names map to files, so any other table family returns empty without a file
    // lookup.
    static const QStringList known = {QStringLiteral("MaterialIcons"), QStringLiteral("MaterialCommunityIcons"),
                                      QStringLiteral("AntDesign"), QStringLiteral("Foundation"),
                                      QStringLiteral("ZDImpositionIcons")};
    if (!known.contains(tableFamily))
        return {};
    // The mutex serialises access to the cache and the loading; a failed load is cached as an
    // empty family and is not retried.
    static QMutex mutex;
    static QHash<QString, QString> loaded;
    QMutexLocker lock(&mutex);
    auto it = loaded.find(tableFamily);
    if (it == loaded.end())
        it = loaded.insert(tableFamily, loadFamily({QStringLiteral("fonts/icons/") + tableFamily + QStringLiteral(".ttf")}));
    return *it;
}
