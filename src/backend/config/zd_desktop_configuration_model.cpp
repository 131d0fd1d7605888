#include "zd_desktop_configuration_model.h"

#include "foundation/logging/zd_tracer_mixin.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

// Outside any namespace, as Q_INIT_RESOURCE requires: the assets live in a static library.
static void registerDesktopConfigurationResources() { Q_INIT_RESOURCE(desktop_configuration); }

namespace {

Logger &logger() { return Logger::get(QStringLiteral("ZDDesktopConfigurationModel")); }

const char *const kDefaultConfiguration =
    R"({"public":{"header":[],"desktop":[],"footer":[]},"private":{"header":[],"desktop":[],"footer":[]},"filetypes":[]})";

bool leavesAssetFolder(const QString &name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String(".."));
}

// The asset's JSON object, or none when there is no such asset or it holds no JSON object.
std::optional<JsonObject> readAsset(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    QJsonParseError error{};
    if (!QJsonDocument::fromJson(bytes, &error).isObject() || error.error != QJsonParseError::NoError)
        return std::nullopt;
    return JsonObject::fromJsonString(QString::fromUtf8(bytes));
}

}  // namespace

ZDDesktopConfigurationModel::ZDDesktopConfigurationModel()
    : m_configuration(JsonObject::fromJsonString(QString::fromLatin1(kDefaultConfiguration)))
{
    static const bool registered = (registerDesktopConfigurationResources(), true);
    (void)registered;
}

QString ZDDesktopConfigurationModel::assetPath(const QString &configurationName)
{
    return QStringLiteral(":/assets/configuration/desktop/") + configurationName + QStringLiteral(".json");
}

void ZDDesktopConfigurationModel::loadConfig(const QString &customerName)
{
    ZDTracerMixin::trace(logger(), customerName);
    doLoadDefaults();

    const QString name = customerName.isEmpty() ? defaultConfigurationName : customerName;
    if (name == m_configurationName)
        return;
    // Stored before the asset is read, so that a failing default is tried once only.
    m_configurationName = name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
    std::optional<JsonObject> loaded;
    if (!leavesAssetFolder(m_configurationName))
        loaded = readAsset(assetPath(m_configurationName));
    if (!loaded) {
        logger().info(QStringLiteral("No desktop configuration for ") + m_configurationName);
        loadConfig();
        return;
    }
    m_configuration = *loaded;
    notifyListeners();
}

void ZDDesktopConfigurationModel::doLoadDefaults()
{
    // Defaults for a logged-in user would come over the back end's message bus, which is never
    // open in this program; so every load starts from the asset alone.
    ZDTracerMixin::trace(logger(), QStringLiteral("Not loading defaults for a PUBLIC context"));
}

QString ZDDesktopConfigurationModel::toString() const
{
    return QStringLiteral("<ZDDesktopConfigurationModel>(") + m_configuration.toString() + QStringLiteral(")");
}
