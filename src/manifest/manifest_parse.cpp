/*
 * Reads manifest text into a ZDManifest. The YAML becomes a ManifestValue tree, then each parse
 * method handles one top-level key or a family of keys, fills its part of the manifest and adds
 * every key it handled to a shared list. Afterwards, top-level entries whose keys are not in that
 * list are copied into the manifest's unparsed map, so unknown entries are kept. A value of the
 * wrong kind raises ManifestTypeMismatchException with the dotted path of the value. A shape the
 * parser does not handle raises NotImplementedException.
 */
#include "manifest_parse.h"

#include "foundation/logging/not_implemented_exception.h"
#include "manifest/entry_value.h"
#include "manifest/git_dependency.h"
#include "manifest/hosted_dependency.h"
#include "manifest/manifest_type_mismatch_exception.h"
#include "manifest/path_dependency.h"
#include "manifest/sdk_dependency.h"
#include "manifest/yaml_document_reader.h"
#include "manifest/zd_manifest.h"

namespace {

using Kind = ManifestValue::Kind;

// Example: where "environment.sdk", expected "a text", found an integer gives "environment.sdk"
// must be a text, not an integer. A null pointer, meaning a missing key, is reported as "nothing".
[[noreturn]] void mismatch(const QString &where, const QString &expected, const ManifestValue *found)
{
    throw ManifestTypeMismatchException(QStringLiteral("\"%1\" must be %2, not %3.")
                                            .arg(where, expected,
                                                 ManifestValue::kindName(found ? found->kind() : Kind::Null)));
}

// A text, or none for an absent key or an empty value; any other kind is a mismatch.
std::optional<QString> optionalText(const ManifestValue *value, const QString &where)
{
    // An absent key and an explicit null, as in "name:", both give none, so the field is cleared
    // rather than rejected.
    if (!value || value->isNull())
        return std::nullopt;
    if (!value->isText())
        mismatch(where, QStringLiteral("a text"), value);
    return value->text();
}

// A text that must be there.
QString requiredText(const ManifestValue *value, const QString &where)
{
    // A missing key is itself a mismatch and is reported as "nothing".
    if (!value || !value->isText())
        mismatch(where, QStringLiteral("a text"), value);
    return value->text();
}

bool isTrue(const ManifestValue &value)
{
    // This compares the text form, so both a truth value true and the text "true" count as true,
    // while "True", "yes" and 1 are false.
    return value.textForm() == QLatin1String("true");
}

}  // namespace

ZDManifest &ManifestParse::parse(const QString &text)
{
    // Empty text, a bare scalar or a top-level list leave the manifest as it was, and unparsed is
    // not reset.
    const ManifestValue doc = YamlDocumentReader::read(text);
    if (!doc.isMap())
        return m_manifest;
    // Holds every top-level key some parser handled; anything not listed here ends up in unparsed.
    QStringList keys;
    parseName(doc, keys);
    parseVersion(doc, keys);
    parseDescription(doc, keys);
    parseEnvironment(doc, keys);
    parseUris(doc, keys);
    parseUriLists(doc, keys, QStringLiteral("funding"));
    parseDependencies(doc, keys, m_manifest.dependencies, QStringLiteral("dependencies"));
    parseDependencies(doc, keys, m_manifest.dev_dependencies, QStringLiteral("dev_dependencies"));
    parseDependencies(doc, keys, m_manifest.dependency_overrides, QStringLiteral("dependency_overrides"));
    parseExecutables(doc, keys);
    parsePlatforms(doc, keys);
    parseUriLists(doc, keys, QStringLiteral("false_secrets"));
    parseScreenshots(doc, keys);
    parseTextLists(doc, keys, QStringLiteral("topics"));
    parseTextLists(doc, keys, QStringLiteral("ignored_advisories"));
    parseTextLists(doc, keys, QStringLiteral("zd_package_authors"));
    parseStatus(doc, keys);
    parseToolkitConfig(doc, keys);
    // Each of these keys is matched to its list inside parseTextLists.
    for (const char *key : {"zd_formatting", "zd_after_analyze", "zd_after_generate", "zd_after_make",
                            "zd_before_analyze", "zd_before_generate", "zd_before_make"})
        parseTextLists(doc, keys, QLatin1String(key));
    parseMsixConfig(doc, keys);

    // Unparsed is rebuilt from scratch. Entries keep their document order, and entries whose key
    // is not a text are dropped.
    m_manifest.unparsed = ManifestValue::map();
    for (const auto &[key, value] : doc.entries())
        if (key.isText() && !keys.contains(key.text()))
            m_manifest.unparsed.set(key, value);
    return m_manifest;
}

void ManifestParse::parseName(const Doc &doc, QStringList &keys)
{
    // The key is claimed even when its value is null, so "name:" clears the name instead of
    // landing in unparsed.
    if (const ManifestValue *v = doc.value(QStringLiteral("name"))) {
        m_manifest.name.value = optionalText(v, QStringLiteral("name"));
        keys << QStringLiteral("name");
    }
}

void ManifestParse::parseVersion(const Doc &doc, QStringList &keys)
{
    // version is always claimed, even when it is absent. Absent or null becomes the text "0.0.0"
    // before parsing.
    const auto text = optionalText(doc.value(QStringLiteral("version")), QStringLiteral("version"));
    m_manifest.version.value = SemVersion::parse(text.value_or(QStringLiteral("0.0.0")));
    keys << QStringLiteral("version");
}

void ManifestParse::parseDescription(const Doc &doc, QStringList &keys)
{
    if (const ManifestValue *v = doc.value(QStringLiteral("description"))) {
        m_manifest.description.value = optionalText(v, QStringLiteral("description"));
        keys << QStringLiteral("description");
    }
}

void ManifestParse::parseStatus(const Doc &doc, QStringList &keys)
{
    if (const ManifestValue *v = doc.value(QStringLiteral("zd_status"))) {
        m_manifest.zd_status.value = optionalText(v, QStringLiteral("zd_status"));
        keys << QStringLiteral("zd_status");
    }
}

void ManifestParse::parseEnvironment(const Doc &doc, QStringList &keys)
{
    const ManifestValue *v = doc.value(QStringLiteral("environment"));
    if (!v)
        return;
    // Only a map is handled here; any other shape, null included, throws.
    if (!v->isMap())
        throw NotImplementedException();
    // Looks up sdk and toolkit under their own keys. Absent or null leaves the field as it was. A
    // non-text value is a mismatch reported as environment.<key>.
    for (auto *entry : {&m_manifest.environment.sdk, &m_manifest.environment.toolkit}) {
        const ManifestValue *c = v->value(entry->key);
        if (c && !c->isNull())
            entry->value = VersionConstraint::parse(requiredText(c, QStringLiteral("environment.") + entry->key));
    }
    keys << QStringLiteral("environment");
}

void ManifestParse::parseUris(const Doc &doc, QStringList &keys)
{
    for (KeyValue<UriReference> *entry : {&m_manifest.publish_to, &m_manifest.homepage, &m_manifest.repository,
                                  &m_manifest.issue_tracker, &m_manifest.documentation}) {
        const ManifestValue *v = doc.value(entry->key);
        if (!v)
            continue;
        // A null value still sets the field, to a UriReference of an empty text. Since these
        // entries are optional, an empty text counts as absent when written.
        entry->value = UriReference(optionalText(v, entry->key).value_or(QString()));
        keys << entry->key;
    }
}

void ManifestParse::parseUriLists(const Doc &doc, QStringList &keys, const QString &key)
{
    const ManifestValue *v = doc.value(key);
    if (!v)
        return;
    if (!v->isList())
        throw NotImplementedException();
    QList<UriReference> urls;
    // Items that are not texts are skipped silently; for example [a, 3] gives one URI.
    for (const ManifestValue &item : v->items())
        if (item.isText())
            urls << UriReference(item.text());
    (key == QLatin1String("funding") ? m_manifest.funding : m_manifest.false_secrets).value = urls;
    keys << key;
}

void ManifestParse::parseTextLists(const Doc &doc, QStringList &keys, const QString &key)
{
    const ManifestValue *v = doc.value(key);
    if (!v)
        return;
    if (!v->isList())
        throw NotImplementedException();
    QStringList texts;
    for (const ManifestValue &item : v->items())
        if (item.isText())
            texts << item.text();
    // Finds the list whose key equals the one passed in; the callers in parse pass only these ten
    // keys.
    KeyList<QString> *target = nullptr;
    for (KeyList<QString> *list :
         {&m_manifest.topics, &m_manifest.ignored_advisories, &m_manifest.zd_package_authors, &m_manifest.zd_formatting,
          &m_manifest.zd_after_analyze, &m_manifest.zd_after_generate, &m_manifest.zd_after_make,
          &m_manifest.zd_before_analyze, &m_manifest.zd_before_generate, &m_manifest.zd_before_make})
        if (list->key == key)
            target = list;
    // An empty list in the text gives a present, empty list, which is written back as [].
    target->value = texts;
    keys << key;
}

void ManifestParse::parseDependencies(const Doc &doc, QStringList &keys, DependencyList &target, const QString &key)
{
    const ManifestValue *section = doc.value(key);
    if (!section)
        return;
    // A null section is claimed but leaves the target untouched.
    if (section->isNull()) {
        keys << key;
        return;
    }
    if (!section->isMap())
        throw NotImplementedException();

    QList<std::shared_ptr<Dependency>> list;
    // Dependencies are read in document order. A non-text package name, such as an integer, is a
    // mismatch.
    for (const auto &[nameValue, entry] : section->entries()) {
        if (!nameValue.isText())
            mismatch(key + QStringLiteral(" (package name)"), QStringLiteral("a text"), &nameValue);
        const QString name = nameValue.text();
        const QString where = key + u'.' + name;
        // An entry with no value, as in "foo:", is dropped without error.
        if (entry.isNull())
            continue;
        // The short form, as in foo: ^1.0.0, becomes a hosted dependency on the default server.
        if (entry.isText()) {
            list << std::make_shared<HostedDependency>(name, VersionConstraint::parse(entry.text()));
            continue;
        }
        if (!entry.isMap())
            throw NotImplementedException();
        // The version is required in every hosted form; if it is missing, the error names
        // where.version.
        auto constraintOf = [&](const ManifestValue *v, const QString &w) {
            return VersionConstraint::parse(requiredText(v, w));
        };
        // The order of checks decides the kind: hosted, then path without url, then sdk, then git,
        // then a bare url. For example {path: p, url: u} skips the path branch and becomes a git
        // dependency whose path is p.
        if (const ManifestValue *hosted = entry.value(QStringLiteral("hosted"))) {
            if (hosted->isMap()) {
                // A version inside the hosted map takes precedence; if it is absent or null, the
                // sibling version of the entry is used.
                const ManifestValue *version = hosted->value(QStringLiteral("version"));
                if (!version || version->isNull())
                    version = entry.value(QStringLiteral("version"));
                list << std::make_shared<HostedDependency>(
                    name, constraintOf(version, where + QStringLiteral(".version")),
                    UriReference(requiredText(hosted->value(QStringLiteral("url")), where + QStringLiteral(".hosted.url"))));
            } else if (hosted->isText()) {
                list << std::make_shared<HostedDependency>(
                    name, constraintOf(entry.value(QStringLiteral("version")), where + QStringLiteral(".version")),
                    UriReference(hosted->text()));
            } else {
                throw NotImplementedException();
            }
        } else if (entry.contains(QStringLiteral("path")) && !entry.contains(QStringLiteral("url"))) {
            list << std::make_shared<PathDependency>(
                name, UriReference(requiredText(entry.value(QStringLiteral("path")), where + QStringLiteral(".path"))));
        } else if (const ManifestValue *sdk = entry.value(QStringLiteral("sdk"))) {
            // sdk may be null, which gives a dependency with no sdk name.
            list << std::make_shared<SdkDependency>(name, optionalText(sdk, where + QStringLiteral(".sdk")));
        } else if (const ManifestValue *git = entry.value(QStringLiteral("git"))) {
            // In the map form, url, ref and path sit under git. In the text form, ref and path are
            // siblings of git in the entry.
            if (git->isMap()) {
                list << std::make_shared<GitDependency>(
                    name, UriReference(requiredText(git->value(QStringLiteral("url")), where + QStringLiteral(".git.url"))),
                    optionalText(git->value(QStringLiteral("ref")), where + QStringLiteral(".git.ref")),
                    optionalText(git->value(QStringLiteral("path")), where + QStringLiteral(".git.path")));
            } else if (git->isText()) {
                list << std::make_shared<GitDependency>(
                    name, UriReference(git->text()),
                    optionalText(entry.value(QStringLiteral("ref")), where + QStringLiteral(".ref")),
                    optionalText(entry.value(QStringLiteral("path")), where + QStringLiteral(".path")));
            } else {
                throw NotImplementedException();
            }
        } else if (const ManifestValue *url = entry.value(QStringLiteral("url"))) {
            // The form without a git key: url, ref and path all sit directly in the entry.
            list << std::make_shared<GitDependency>(
                name, UriReference(requiredText(url, where + QStringLiteral(".url"))),
                optionalText(entry.value(QStringLiteral("ref")), where + QStringLiteral(".ref")),
                optionalText(entry.value(QStringLiteral("path")), where + QStringLiteral(".path")));
        } else {
            throw NotImplementedException();
        }
    }
    // If every entry was null, or the section was an empty map, the target keeps its old value
    // instead of becoming an empty list. The key is still claimed.
    if (!list.isEmpty())
        target.value = list;
    keys << key;
}

void ManifestParse::parseExecutables(const Doc &doc, QStringList &keys)
{
    const ManifestValue *v = doc.value(QStringLiteral("executables"));
    if (!v)
        return;
    QList<Executable> list;
    // Map form, name: script. The script may be null, and entries with non-text names are skipped.
    if (v->isMap()) {
        for (const auto &[k, script] : v->entries())
            if (k.isText())
                list << Executable(k.text(), optionalText(&script, QStringLiteral("executables.") + k.text()));
    } else if (v->isList()) {
        // List form: each item is a map, and only its first entry counts, so "- foo: bar" gives
        // the executable foo with the script bar. Items that are not maps are skipped.
        for (const ManifestValue &item : v->items()) {
            if (!item.isMap())
                continue;
            const ManifestValue *first = item.firstKey();
            if (!first)
                throw ManifestTypeMismatchException(QStringLiteral("An item of \"executables\" is an empty mapping."));
            if (!first->isText())
                mismatch(QStringLiteral("executables (name)"), QStringLiteral("a text"), first);
            list << Executable(first->text(), optionalText(&item.entries().front().second,
                                                             QStringLiteral("executables.") + first->text()));
        }
    } else {
        // A scalar, and also a null executables value, ends here.
        throw NotImplementedException();
    }
    m_manifest.executables.value = list;
    keys << QStringLiteral("executables");
}

void ManifestParse::parsePlatforms(const Doc &doc, QStringList &keys)
{
    const ManifestValue *v = doc.value(QStringLiteral("platforms"));
    if (!v)
        return;
    QList<TargetPlatform> list;
    // In the map form only the keys count; for example {android: null, ios: {}} gives android and
    // ios.
    if (v->isMap()) {
        for (const auto &entry : v->entries())
            if (entry.first.isText())
                list << TargetPlatform(entry.first.text());
    } else if (v->isList()) {
        for (const ManifestValue &item : v->items())
            if (item.isText())
                list << TargetPlatform(item.text());
    } else {
        // A scalar or a null platforms value throws.
        throw NotImplementedException();
    }
    m_manifest.platforms.value = list;
    keys << QStringLiteral("platforms");
}

void ManifestParse::parseScreenshots(const Doc &doc, QStringList &keys)
{
    const ManifestValue *v = doc.value(QStringLiteral("screenshots"));
    if (!v)
        return;
    if (!v->isList())
        throw NotImplementedException();
    QList<Screenshot> list;
    // Items that are not maps are skipped. path is required and description is optional; errors
    // name screenshots.path or screenshots.description, without an index.
    for (const ManifestValue &item : v->items()) {
        if (!item.isMap())
            continue;
        list << Screenshot(optionalText(item.value(QStringLiteral("description")), QStringLiteral("screenshots.description")),
                           UriReference(requiredText(item.value(QStringLiteral("path")), QStringLiteral("screenshots.path"))));
    }
    m_manifest.screenshots.value = list;
    keys << QStringLiteral("screenshots");
}

void ManifestParse::parseToolkitConfig(const Doc &doc, QStringList &keys)
{
    const ManifestValue *v = doc.value(QStringLiteral("vantre"));
    if (!v)
        return;
    // A null vantre section is claimed but leaves the toolkit settings untouched.
    if (v->isNull()) {
        keys << QStringLiteral("vantre");
        return;
    }
    if (!v->isMap())
        throw NotImplementedException();
    ToolkitConfig &config = m_manifest.toolkit;
    // Each flag that is present becomes true only when its text form is "true", so any other value
    // sets it to false.
    for (KeyValue<bool> *flag : {&config.uses_material_design, &config.generate})
        if (const ManifestValue *f = v->value(flag->key))
            flag->value = isTrue(*f);
    if (const ManifestValue *assets = v->value(QStringLiteral("assets"))) {
        if (!assets->isList())
            throw NotImplementedException();
        QList<UriReference> urls;
        for (const ManifestValue &item : assets->items())
            if (item.isText())
                urls << UriReference(item.text());
        config.assets.value = urls;
    }
    // The whole family list is replaced. Items that are not maps throw, and maps without a family
    // key are skipped.
    if (const ManifestValue *fonts = v->value(QStringLiteral("fonts"))) {
        if (!fonts->isList())
            throw NotImplementedException();
        QList<FontFamily> families;
        for (const ManifestValue &item : fonts->items()) {
            if (!item.isMap())
                throw NotImplementedException();
            if (!item.contains(QStringLiteral("family")))
                continue;
            FontFamily family;
            family.family.value = optionalText(item.value(QStringLiteral("family")), QStringLiteral("vantre.fonts.family"));
            if (const ManifestValue *files = item.value(QStringLiteral("fonts"))) {
                if (!files->isList())
                    throw NotImplementedException();
                QList<FontAsset> assets;
                for (const ManifestValue &file : files->items()) {
                    if (!file.isMap())
                        continue;
                    // A missing or null asset gives an empty URI. style and weight take the text
                    // form of any value, so a weight of 400 becomes the text "400".
                    FontAsset asset;
                    asset.asset.value = UriReference(
                        optionalText(file.value(QStringLiteral("asset")), QStringLiteral("vantre.fonts.fonts.asset"))
                            .value_or(QString()));
                    for (KeyValue<QString> *text : {&asset.style, &asset.weight}) {
                        const ManifestValue *t = file.value(text->key);
                        if (t && !t->isNull())
                            text->value = t->textForm();
                    }
                    assets << asset;
                }
                // Without a fonts key under the family, the family's file list stays none rather
                // than empty.
                family.fonts.value = assets;
            }
            families << family;
        }
        config.fonts.value = families;
    }
    keys << QStringLiteral("vantre");
}

void ManifestParse::parseMsixConfig(const Doc &doc, QStringList &keys)
{
    const ManifestValue *v = doc.value(QStringLiteral("msix_config"));
    if (!v)
        return;
    if (!v->isMap())
        throw NotImplementedException();
    MsixConfig &msix = m_manifest.msix_config;
    // Each text field is set only when its key is present; a null value clears it, and a value
    // that is not a text is a mismatch.
    for (KeyValue<QString> *entry :
         {&msix.display_name, &msix.publisher_display_name, &msix.identity_name, &msix.msix_version, &msix.logo_path,
          &msix.output_path, &msix.output_name, &msix.certificate_path, &msix.certificate_password, &msix.capabilities})
        if (const ManifestValue *e = v->value(entry->key))
            entry->value = optionalText(e, QStringLiteral("msix_config.") + entry->key);
    // install_certificate goes through isTrue, so only true or "true" enable it.
    if (const ManifestValue *e = v->value(msix.install_certificate.key))
        msix.install_certificate.value = isTrue(*e);
    keys << QStringLiteral("msix_config");
}
