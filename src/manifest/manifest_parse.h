/*
 * The parser holds only a reference to the manifest it fills, and parse returns that same
 * manifest. Each private method takes the document map and the shared list of handled keys, writes
 * one part of the manifest and adds the keys it handled. The manifest must outlive the parser.
 */
#pragma once

#include "manifest/manifest_value.h"

#include <QString>
#include <QStringList>

// Forward declarations are enough, since the header uses these classes only through references.
class ZDManifest;
class DependencyList;

// Fills one new manifest from manifest text; made for one parse. Internal to ZDManifest::fromString.
class ManifestParse {
public:
    // Nothing is cleared here, so manifest fields whose keys are absent from the text keep their
    // values.
    explicit ManifestParse(ZDManifest &manifest) : m_manifest(manifest) {}

    ZDManifest &parse(const QString &text);

private:
    using Doc = ManifestValue;

    void parseName(const Doc &doc, QStringList &keys);
    void parseVersion(const Doc &doc, QStringList &keys);
    void parseDescription(const Doc &doc, QStringList &keys);
    void parseEnvironment(const Doc &doc, QStringList &keys);
    void parseUris(const Doc &doc, QStringList &keys);
    void parseUriLists(const Doc &doc, QStringList &keys, const QString &key);
    void parseTextLists(const Doc &doc, QStringList &keys, const QString &key);
    void parseDependencies(const Doc &doc, QStringList &keys, DependencyList &target, const QString &key);
    void parseExecutables(const Doc &doc, QStringList &keys);
    void parsePlatforms(const Doc &doc, QStringList &keys);
    void parseScreenshots(const Doc &doc, QStringList &keys);
    void parseStatus(const Doc &doc, QStringList &keys);
    void parseToolkitConfig(const Doc &doc, QStringList &keys);
    void parseMsixConfig(const Doc &doc, QStringList &keys);

    // All parse methods write through this reference rather than into a copy.
    ZDManifest &m_manifest;
};
