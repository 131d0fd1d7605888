#pragma once

#include <QString>

#include <chrono>

// Where and how the shell's mails go: plain SMTP upgraded with STARTTLS (required), the server's
// certificate verified against caFile (the system's bundle when empty), no login.
struct MailSettings {
    QString host;
    int port = 25;
    QString caFile;
    // The longest wait for each answer of the server, the greeting included, and for the connection.
    std::chrono::milliseconds replyTimeout{10000};
    // The name given with EHLO: the computer's host name.
    QString heloName;

    // ZD_MAIL_SERVER, ZD_MAIL_PORT and ZD_MAIL_CA_FILE.
    static MailSettings fromBuildSettings();
};
