#pragma once

#include <QString>

// The kinds of installer file on the package server.
class InstallerType {
public:
    enum Value { apk, deb, dmg, dmg64, exe, msix, zip, none };

    constexpr InstallerType(Value value) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // "mobile": apk, "console": exe, "web": zip; "desktop" and any other word: dmg64 on an arm64
    // machine, else dmg.
    static InstallerType fromPlatform(const QString &platform = QString());
    // Whether the machine's processor is arm64 (false when that cannot be told).
    static bool isArm64();

    // "InstallerType." and the value's name.
    QString toString() const;

private:
    Value m_value;
};
