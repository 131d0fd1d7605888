#pragma once

#include <QString>

// The control kit's pictures and fonts in the program's resources (assets/, see
// assets/LICENSES). The resources live in a static library, so they are registered explicitly
// before the first use; every accessor here does that.
class ZDControlAssets {
public:
    static void ensureRegistered();

    // ":/zd_controls/icons/lucide/" and the Lucide name with ".svg".
    static QString lucideSvgPath(const QString &lucideName);
    static QString logoPath();               // the firm's logo (a stand-in, see assets/LICENSES)
    static QString gearAnimationPath();      // the turning gear of the progress box
    static QString tetrisAnimationPath();    // the falling blocks of the start-up page

    // Registers the fonts with the application's font database (once; needs a QGuiApplication)
    // and gives the family that Qt knows them by. Empty when the font could not be loaded.
    static QString robotoMonoFamily();
    // For a family name of the icon table ("MaterialIcons", "ZDImpositionIcons", ...): the family
    // of the loaded font file. Empty for an unknown name or a font that could not be loaded.
    static QString iconFontFamily(const QString &tableFamily);
};
