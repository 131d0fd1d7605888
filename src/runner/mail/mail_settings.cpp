/*
 * Fills mail settings from the build's server, port and certificate-file constants and this
 * computer's host name.
 */
#include "mail_settings.h"

#include "zd_build_config.h"

#include <QSysInfo>

MailSettings MailSettings::fromBuildSettings()
{
    MailSettings settings;
    settings.host = QStringLiteral(ZD_MAIL_SERVER);
    settings.port = ZD_MAIL_PORT;
    settings.caFile = QStringLiteral(ZD_MAIL_CA_FILE);
    settings.heloName = QSysInfo::machineHostName();
    return settings;
}
