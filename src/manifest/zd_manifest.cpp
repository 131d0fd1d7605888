/*
 * Converts between manifest text and the typed ZDManifest, and derives installer file names from
 * it. Reading goes through ManifestParse, which fills a fresh manifest. Writing runs the other
 * way: each typed entry adds its own key to one map through toJson, YamlTextWriter turns that map
 * into text, and the keys kept in unparsed are put back after the typed ones.
 */
#include "zd_manifest.h"

#include "manifest/manifest_parse.h"
#include "manifest/yaml_text_writer.h"

#include <stdexcept>

ZDManifest ZDManifest::fromString(const QString &text)
{
    ZDManifest manifest;
    ManifestParse(manifest).parse(text);
    return manifest;
}

ManifestValue ZDManifest::toJson() const
{
    // The call order below is the key order of the written text, so moving a call moves its key.
    ManifestValue map = ManifestValue::map();
    name.toJson(map);
    version.toJson(map);
    description.toJson(map);
    publish_to.toJson(map);
    homepage.toJson(map);
    repository.toJson(map);
    issue_tracker.toJson(map);
    documentation.toJson(map);
    funding.toJson(map);
    environment.toJson(map);
    executables.toJson(map);
    platforms.toJson(map);
    false_secrets.toJson(map);
    screenshots.toJson(map);
    topics.toJson(map);
    ignored_advisories.toJson(map);
    dependencies.toJson(map);
    dev_dependencies.toJson(map);
    dependency_overrides.toJson(map);
    toolkit.toJson(map);
    msix_config.toJson(map);
    zd_package_authors.toJson(map);
    zd_status.toJson(map);
    zd_formatting.toJson(map);
    zd_after_analyze.toJson(map);
    zd_after_generate.toJson(map);
    zd_after_make.toJson(map);
    zd_before_analyze.toJson(map);
    zd_before_generate.toJson(map);
    zd_before_make.toJson(map);
    for (const auto &[key, value] : unparsed.entries())
        map.set(key, value);
    return map;
}

QString ZDManifest::toString() const
{
    return YamlTextWriter::write(toJson());
}

QFileInfo ZDManifest::getInstallerFile(InstallerType type) const
{
    // Checked before the version, so none never throws, even for an empty manifest.
    if (type == InstallerType::none)
        return QFileInfo(QString());
    if (!version.value)
        throw std::logic_error("The manifest has no version.");
    const QString v = version.value->toString();
    // Both disk-image kinds name the file after the description, not the name, and lose only one
    // trailing dot. The arm64 part follows InstallerType::isArm64(), not which of the two kinds
    // was asked. With description "My App." and version text 1.2.3 the result is "My App
    // Installer-1.2.3.dmg".
    if (type == InstallerType::dmg || type == InstallerType::dmg64) {
        if (!description.value)
            throw std::logic_error("The manifest has no description.");
        QString stem = *description.value;
        if (stem.endsWith(u'.'))
            stem.chop(1);
        const QString installer = InstallerType::isArm64() ? QStringLiteral(" Installer (arm64)-") : QStringLiteral(" Installer-");
        return QFileInfo(stem + installer + v + QStringLiteral(".dmg"));
    }
    if (!name.value)
        throw std::logic_error("The manifest has no name.");
    const QString n = *name.value;
    // With name my_app and version text 1.2.3: my-app_1.2.3.apk, my-app_1.2.3_all.deb,
    // my_app-1.2.3.exe and my_app_1.2.3.zip. Only apk and deb use the dashed form.
    QString dashed = n;
    dashed.replace(u'_', u'-');
    switch (type) {
    case InstallerType::apk:
        return QFileInfo(dashed + u'_' + v + QStringLiteral(".apk"));
    case InstallerType::deb:
        return QFileInfo(dashed + u'_' + v + QStringLiteral("_all.deb"));
    case InstallerType::exe:
        return QFileInfo(n + u'-' + v + QStringLiteral(".exe"));
    case InstallerType::msix:
        // Uses only major, minor and patch, then a fourth part 0, so any other part of the version
        // does not appear: my_app-1.2.3.0.msix.
        return QFileInfo(QStringLiteral("%1-%2.%3.%4.0.msix")
                             .arg(n)
                             .arg(version.value->major())
                             .arg(version.value->minor())
                             .arg(version.value->patch()));
    case InstallerType::zip:
        return QFileInfo(n + u'_' + v + QStringLiteral(".zip"));
    default:
        break;
    }
    return QFileInfo(QString());
}
