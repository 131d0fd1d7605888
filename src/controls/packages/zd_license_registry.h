#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The licence entries that the About dialog's licence page lists, in the order added: the
// packages an entry covers and its text (lines separated by line feeds). Process-wide;
// user-interface thread only.
struct ZDLicenseEntry {
    QStringList packages;
    QString text;

    friend bool operator==(const ZDLicenseEntry &, const ZDLicenseEntry &) = default;
};

class ZDLicenseRegistry {
public:
    static void addLicense(ZDLicenseEntry entry);
    static QList<ZDLicenseEntry> entries();
    // The licence page's rich text: each entry's packages as a heading and its text, escaped.
    static QString pageText();
    static void resetForTesting();
};
