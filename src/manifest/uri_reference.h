#pragma once

#include <QString>
#include <QUrl>

// A URI reference of the manifest (a link, a path, a repository). The text is kept exactly as it
// was read and written back so, also when it is no valid URI (a blank in a host): writing and
// reading a manifest again must give the same manifest.
class UriReference {
public:
    UriReference() = default;
    explicit UriReference(QString text) : m_text(std::move(text)) {}

    const QString &text() const { return m_text; }
    // The lenient reading of the text; not valid when the text is no URI reference.
    QUrl url() const;

    bool operator==(const UriReference &other) const = default;

private:
    QString m_text;
};
