#pragma once

#include <QString>

// The ports on which the SQL connector listens.
enum class SqlApplicationPorts { example };

int port(SqlApplicationPorts value);
// "SqlApplicationPorts." and the value's name.
QString toString(SqlApplicationPorts value);
