#pragma once

#include <QString>

// The build-version record shown in the footer, the About box and the package page.
struct ZDBuildVersion {
    QString buildName;   // the program's package name on the package server
    QString buildStamp;  // "Build 2024-01-02 - 13:14:15"
    QString revision;    // "Revision 42"
    QString version;     // "Version 1.2.3"

    // This build's record, from the values fixed at build time.
    static const ZDBuildVersion &current();
    // The record used wherever none is provided.
    static const ZDBuildVersion &defaultVersion();

    static ZDBuildVersion make(const QString &name, const QString &date, const QString &time,
                               const QString &revisionNumber, const QString &semanticVersion);

    friend bool operator==(const ZDBuildVersion &, const ZDBuildVersion &) = default;
};
