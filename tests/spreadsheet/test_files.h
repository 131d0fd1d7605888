/*
 * Helpers for the spreadsheet tests. They find committed fixtures, write bytes to a file in a
 * temporary directory, and build zip archives from named entries. makeZip has libzip write to a
 * path in a temporary directory of its own, then reads the bytes back. Tests usually pass those
 * bytes to writeFile or straight to a decoder.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <zip.h>

#include <map>
#include <stdexcept>
#include <string>

// Helpers for tests that need files: the committed fixtures and small archives built on the spot.
inline QString fixture(const char *name)
{
    // ZD_TEST_DATA_DIR is pasted next to a string literal, so it must expand to a string literal
    // itself.
    return QStringLiteral(ZD_TEST_DATA_DIR "/spreadsheet/") + QLatin1String(name);
}

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A failed open and a short write both throw, so a test never goes on with a file cut short.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
    return path;
}

// A zip archive (deflated) of the given entries, as bytes.
inline QByteArray makeZip(const std::map<std::string, QByteArray> &entries)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("a.zip")).toStdString();
    int error = 0;
    zip_t *archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("zip_open failed");
    for (const auto &[name, data] : entries) {
        // With freep 0 the source borrows the QByteArray's bytes without taking ownership, and
        // libzip reads them at zip_close, so entries must outlive that call.
        zip_source_t *source = zip_source_buffer(archive, data.constData(), zip_uint64_t(data.size()), 0);
        zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE);
    }
    if (zip_close(archive) != 0)
        throw std::runtime_error("zip_close failed");
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
