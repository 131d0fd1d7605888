/*
 * Maps each port value to its number and its name; the only value, example, gives 10980 and
 * "SqlApplicationPorts.example".
 */
#include "sql_application_ports.h"

int port(SqlApplicationPorts value)
{
    switch (value) {
    case SqlApplicationPorts::example:
        break;
    }
    return 10980;
}

QString toString(SqlApplicationPorts value)
{
    switch (value) {
    case SqlApplicationPorts::example:
        break;
    }
    return QStringLiteral("SqlApplicationPorts.example");
}
