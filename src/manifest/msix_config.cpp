/*
 * Writes the msix_config settings as one map under sectionKey: each string entry and
 * install_certificate in a fixed order, or nothing when no display name is set.
 */
#include "msix_config.h"

void MsixConfig::toJson(ManifestValue &map) const
{
    if (!isPresent())
        return;
    ManifestValue section = ManifestValue::map();
    for (const KeyValue<QString> *entry :
         {&display_name, &publisher_display_name, &identity_name, &msix_version, &logo_path, &output_path,
          &output_name, &certificate_path, &certificate_password, &capabilities})
        entry->toJson(section);
    install_certificate.toJson(section);
    map.set(sectionKey, std::move(section));
}
