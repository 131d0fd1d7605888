/*
 * Holds the MSIX installer settings as keyed entries, each naming its key in the written map;
 * msix_config.cpp nests them under sectionKey in a fixed order.
 */
#pragma once

#include "manifest/key_value.h"

// The section "msix_config": the settings of the MSIX installer. Written only with a display name.
class MsixConfig {
public:
    // Presence rests on display_name alone, so entries set without a display name are dropped on
    // writing.
    bool isPresent() const { return display_name.isPresent(); }
    void toJson(ManifestValue &map) const;
    // The defaulted comparison checks every member in declaration order, sectionKey and optional
    // included.
    bool operator==(const MsixConfig &other) const = default;

    QString sectionKey = QStringLiteral("msix_config");
    KeyValue<QString> display_name{QStringLiteral("display_name"), true};
    KeyValue<QString> publisher_display_name{QStringLiteral("publisher_display_name"), true};
    KeyValue<QString> identity_name{QStringLiteral("identity_name"), true};
    KeyValue<QString> msix_version{QStringLiteral("msix_version"), true};
    KeyValue<QString> logo_path{QStringLiteral("logo_path"), true};
    KeyValue<QString> output_path{QStringLiteral("output_path"), true};
    KeyValue<QString> output_name{QStringLiteral("output_name"), true};
    KeyValue<QString> certificate_path{QStringLiteral("certificate_path"), true};
    KeyValue<QString> certificate_password{QStringLiteral("certificate_password"), true};
    KeyValue<QString> capabilities{QStringLiteral("capabilities"), true};
    KeyValue<bool> install_certificate{QStringLiteral("install_certificate"), true};
    bool optional = true;
};
