#pragma once

#include "foundation/versions/sem_version.h"
#include "manifest/dependencies.h"
#include "manifest/dependency_overrides.h"
#include "manifest/dev_dependencies.h"
#include "manifest/environment.h"
#include "manifest/executables.h"
#include "manifest/installer_type.h"
#include "manifest/key_list.h"
#include "manifest/key_value.h"
#include "manifest/manifest_value.h"
#include "manifest/msix_config.h"
#include "manifest/platforms.h"
#include "manifest/screenshots.h"
#include "manifest/toolkit_config.h"
#include "manifest/uri_reference.h"

#include <QFileInfo>

// A package manifest: the typed entries of the known keys, and every other top-level key with
// its value as read in unparsed.
class ZDManifest {
public:
    // Parses manifest text. Throws YamlReadException for text that is not one YAML document,
    // NotImplementedException for a known key holding a mapping or sequence of the wrong kind,
    // ManifestTypeMismatchException for a value of the wrong scalar kind, and
    // std::invalid_argument for a version or constraint that does not parse.
    static ZDManifest fromString(const QString &text);

    // The present entries in a fixed key order, then those of unparsed.
    ManifestValue toJson() const;
    // The manifest as YAML text, ending with a line break.
    QString toString() const;

    // The installer's bare file name for the kind (none: the empty name). Throws
    // std::logic_error when the manifest lacks a value the name needs.
    QFileInfo getInstallerFile(InstallerType type) const;

    bool operator==(const ZDManifest &other) const = default;

    KeyValue<QString> name{QStringLiteral("name"), false};
    KeyValue<SemVersion> version{QStringLiteral("version"), false};
    KeyValue<QString> description{QStringLiteral("description"), false};
    KeyValue<UriReference> publish_to{QStringLiteral("publish_to"), true};
    KeyValue<UriReference> homepage{QStringLiteral("homepage"), true};
    KeyValue<UriReference> repository{QStringLiteral("repository"), true};
    KeyValue<UriReference> issue_tracker{QStringLiteral("issue_tracker"), true};
    KeyValue<UriReference> documentation{QStringLiteral("documentation"), true};
    KeyList<UriReference> funding{QStringLiteral("funding")};
    Environment environment;
    Dependencies dependencies;
    DevDependencies dev_dependencies;
    DependencyOverrides dependency_overrides;
    Executables executables;
    Platforms platforms;
    KeyList<UriReference> false_secrets{QStringLiteral("false_secrets")};
    Screenshots screenshots;
    KeyList<QString> topics{QStringLiteral("topics")};
    KeyList<QString> ignored_advisories{QStringLiteral("ignored_advisories")};
    ToolkitConfig toolkit;
    KeyValue<QString> zd_status{QStringLiteral("zd_status"), true};
    KeyList<QString> zd_package_authors{QStringLiteral("zd_package_authors")};
    KeyList<QString> zd_formatting{QStringLiteral("zd_formatting")};
    KeyList<QString> zd_after_analyze{QStringLiteral("zd_after_analyze")};
    KeyList<QString> zd_after_generate{QStringLiteral("zd_after_generate")};
    KeyList<QString> zd_after_make{QStringLiteral("zd_after_make")};
    KeyList<QString> zd_before_analyze{QStringLiteral("zd_before_analyze")};
    KeyList<QString> zd_before_generate{QStringLiteral("zd_before_generate")};
    KeyList<QString> zd_before_make{QStringLiteral("zd_before_make")};
    MsixConfig msix_config;
    ManifestValue unparsed = ManifestValue::map();
};
