/*
 * Resolves namespace prefixes on a pugixml tree by walking from an element up through its element
 * ancestors to the nearest matching xmlns declaration, and finds attributes by namespace URI and
 * local name on top of that lookup. The "xml" prefix is bound without any declaration.
 */
#include "spreadsheet/xml_namespace_resolver.h"

#include <string>

std::string_view XmlNamespaceResolver::namespaceOf(pugi::xml_node element, std::string_view prefix)
{
    if (prefix == "xml")
        return "http://www.w3.org/XML/1998/namespace";
    const std::string declaration = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    // The walk stops at the first non-element node (the document), so a prefix declared nowhere on
    // the path yields an empty view.
    for (pugi::xml_node node = element; node && node.type() == pugi::node_element; node = node.parent()) {
        const pugi::xml_attribute bound = node.attribute(declaration.c_str());
        if (bound)
            return bound.value();
    }
    return {};
}

pugi::xml_attribute XmlNamespaceResolver::attribute(pugi::xml_node element, std::string_view namespaceUri,
                                                    std::string_view localName)
{
    for (pugi::xml_attribute attr = element.first_attribute(); attr; attr = attr.next_attribute()) {
        const std::string_view name = attr.name();
        const size_t colon = name.find(':');
        // Unprefixed attributes are in no namespace; xmlns declarations are not attributes here.
        if (colon == std::string_view::npos)
            continue;
        const std::string_view prefix = name.substr(0, colon);
        // Each candidate's prefix is resolved at this element, so two different prefixes bound to
        // the same URI both match and the first in attribute order wins.
        if (prefix == "xmlns" || name.substr(colon + 1) != localName)
            continue;
        if (namespaceOf(element, prefix) == namespaceUri)
            return attr;
    }
    return {};
}
