#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// The program's command line: "help" (flag), "rest"/"r" and "socket"/"s" (options with a
// value), in this order in the usage text.
class CommandLineResults {
public:
    // Parses the arguments (without the program name); words that are no option are ignored.
    // None when the parser rejects them (an unknown option, an option without its value);
    // errorText then says why.
    static std::optional<CommandLineResults> parse(const QStringList &arguments, QString *errorText = nullptr);
    // An empty command line stands for the built-in production addresses.
    static QStringList withProductionDefaults(const QStringList &arguments);
    static QString usage();

    bool wasParsed(const QString &name) const { return m_values.contains(name); }
    QString value(const QString &name) const { return m_values.value(name); }
    bool help() const { return m_help; }
    const QStringList &arguments() const { return m_arguments; }

private:
    QStringList m_arguments;
    QHash<QString, QString> m_values;
    bool m_help = false;
};
