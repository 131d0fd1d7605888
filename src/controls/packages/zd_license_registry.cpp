/*
 * Keeps licence entries in one process-wide list and renders them as rich text for the licence
 * page.
 */
#include "zd_license_registry.h"

namespace {

// A function-local static is built on first use, so code that registers during start-up needs no
// initialisation order.
QList<ZDLicenseEntry> &registry()
{
    static QList<ZDLicenseEntry> entries;
    return entries;
}

}  // namespace

void ZDLicenseRegistry::addLicense(ZDLicenseEntry entry) { registry().append(std::move(entry)); }

QList<ZDLicenseEntry> ZDLicenseRegistry::entries() { return registry(); }

QString ZDLicenseRegistry::pageText()
{
    QString page;
    for (const ZDLicenseEntry &entry : registry()) {
        QString text = entry.text.toHtmlEscaped();
        // Escaping first and then turning line feeds into breaks shows "a\nb" as two lines, while
        // markup in the text stays literal.
        text.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        page += QStringLiteral("<h4>%1</h4><p>%2</p>").arg(entry.packages.join(QStringLiteral(", ")).toHtmlEscaped(), text);
    }
    return page;
}

void ZDLicenseRegistry::resetForTesting() { registry().clear(); }
