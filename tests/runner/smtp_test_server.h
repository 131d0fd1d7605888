#pragma once

#include "../wait_limit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// Certificates made by openssl for the test: a CA, a server certificate for 127.0.0.1 signed by it,
// and a second CA that signed nothing the server shows.
class TestCertificates {
public:
    TestCertificates()
    {
        // The steps are chained with &&, so the first failure skips the rest and leaves m_ok
        // false; the server signing comes last because it needs ca.key, ca.pem, server.csr and
        // server.ext.
        m_ok = run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    file("ca.key"), "-out", caFile(), "-days", "2", "-subj", "/CN=Runner Test CA"})
               && run({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", file("other.key"), "-out", otherCaFile(), "-days", "2", "-subj", "/CN=Other CA"})
               && run({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                       keyFile(), "-out", file("server.csr"), "-subj", "/CN=127.0.0.1"})
               && writeExtensions()
               && run({"x509", "-req", "-in", file("server.csr"), "-CA", caFile(), "-CAkey", file("ca.key"),
                       "-CAcreateserial", "-out", certFile(), "-days", "2", "-extfile", file("server.ext")});
    }

    bool ok() const { return m_ok; }
    QString caFile() const { return file("ca.pem"); }
    QString otherCaFile() const { return file("other.pem"); }
    QString certFile() const { return file("server.pem"); }
    QString keyFile() const { return file("server.key"); }

private:
    QString file(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    bool writeExtensions()
    {
        QFile ext(file("server.ext"));
        return ext.open(QIODevice::WriteOnly)
               && ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n"
                            "keyUsage=digitalSignature\nextendedKeyUsage=serverAuth\n") > 0;
    }
    static bool run(const QStringList &arguments)
    {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        // Success needs the process to finish within the wait limit, exit normally and return 0; a
        // missing openssl binary never finishes, so it counts as failure.
        return openssl.waitForFinished(kWaitLimitMs) && openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
    }

    // Removed with the object, so the certificate files last only as long as this
    // TestCertificates.
    QTemporaryDir m_dir;
    bool m_ok = false;
};

// tests/runner/smtp_server.py on a free loopback port. With certificates it requires STARTTLS;
// without them it offers none. Every mail it takes becomes a JSON record.
class SmtpTestServer {
public:
    explicit SmtpTestServer(const TestCertificates *tls)
    {
        // The script gets the temporary directory to write its mail records into; ZD_SOURCE_DIR is
        // a string literal joined to the path at compile time.
        QStringList arguments{QStringLiteral(ZD_SOURCE_DIR "/tests/runner/smtp_server.py"), m_dir.path()};
        if (tls)
            arguments << QStringLiteral("--cert") << tls->certFile() << QStringLiteral("--key") << tls->keyFile();
        m_process.start(QStringLiteral("/usr/bin/python3"), arguments);
        // If python3 does not start, the port stays 0.
        if (!m_process.waitForStarted(kWaitLimitMs))
            return;
        // Reads output lines until one gives the port, stopping early if the script exits or
        // prints nothing within the wait limit.
        while (m_port == 0 && m_process.state() == QProcess::Running && m_process.waitForReadyRead(kWaitLimitMs)) {
            const QByteArray line = m_process.readLine().trimmed();
            // "PORT 2525" gives mid(5) = "2525", so port 2525.
            if (line.startsWith("PORT "))
                m_port = line.mid(5).toInt();
        }
    }
    ~SmtpTestServer()
    {
        // Closing the script's input lets it end by itself; after 5 s it is killed.
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    int port() const { return m_port; }
    QString errors() { return QString::fromUtf8(m_process.readAllStandardError()); }

    // The mails taken so far, in order.
    std::vector<nlohmann::json> mails() const
    {
        std::vector<nlohmann::json> result;
        for (int i = 1;; ++i) {
            // Records are read as 1.json, 2.json and so on until the first number with no file, so
            // a gap ends the list.
            QFile record(m_dir.filePath(QString::number(i) + QStringLiteral(".json")));
            if (!record.open(QIODevice::ReadOnly))
                return result;
            // nlohmann::json::parse throws parse_error if a record is not complete JSON.
            result.push_back(nlohmann::json::parse(record.readAll().toStdString()));
        }
    }
    bool waitForMails(std::size_t count) const
    {
        // Polls by rereading every record each time until at least count mails are there or the
        // wait limit passes.
        return QTest::qWaitFor([&] { return mails().size() >= count; }, kWaitLimitMs);
    }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    // Stays 0 until the "PORT" line has been read.
    int m_port = 0;
};
