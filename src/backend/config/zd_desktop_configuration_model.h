#pragma once

#include "foundation/json/json_object.h"
#include "foundation/state/change_notifier.h"

#include <QString>

// The logged-in customer's desktop configuration: a JSON asset chosen by the customer's name
// (assets/configuration/desktop/<name>.json in the program's resources), loaded after each
// successful login. Listeners are called at once. Nothing in this program reads the
// configuration yet; the login page provides one model for as long as it lives.
// User-interface thread only; traces into the logger "ZDDesktopConfigurationModel".
class ZDDesktopConfigurationModel : public ChangeNotifier {
public:
    static inline const QString defaultConfigurationName = QStringLiteral("default_config");

    ZDDesktopConfigurationModel();

    // The normalised name of the last configuration asked for; "" before the first load.
    const QString &configurationName() const { return m_configurationName; }
    // Two sections "public" and "private" with the lists "header", "desktop" and "footer", and a
    // list "filetypes"; all empty until an asset is loaded.
    const JsonObject &configuration() const { return m_configuration; }

    // Loads the customer's configuration; "" (and a name that is not one) loads the default. The
    // name is lower-cased with every blank made "_". A name that would leave the asset folder
    // ("/", "\" or "..") and a missing or unreadable asset fall back to "default_config"; when
    // that fails too, the configuration stays as it was. A name that is the stored one as it is
    // (already lower-cased, "_" for blanks) reads nothing; any other name reads its asset again.
    void loadConfig(const QString &customerName = defaultConfigurationName);

    // "<ZDDesktopConfigurationModel>(" and the configuration's JSON text, then ")".
    QString toString() const;

    // The resource path of a configuration name: ":/assets/configuration/desktop/<name>.json".
    static QString assetPath(const QString &configurationName);

private:
    void doLoadDefaults();

    QString m_configurationName;
    JsonObject m_configuration;
};
