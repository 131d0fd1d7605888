#pragma once

#include <QString>

// The colours of one decoded cell, eight hexadecimal digits each (alpha, red, green, blue) as far
// as the file gives them.
class CellStyle {
public:
    CellStyle();  // foreground "FF000000", background "FFFFFFFF"
    CellStyle(QString foreground, QString background);

    const QString &foreground() const { return m_foreground; }
    const QString &background() const { return m_background; }
    QString toString() const;
    bool operator==(const CellStyle &other) const = default;

private:
    QString m_foreground;
    QString m_background;
};
