#pragma once

#include <pugixml.hpp>

#include <string_view>

// Namespaced attribute lookup on a pugixml tree, which itself sees names only as written: a
// prefix is resolved through the xmlns declarations of the element and its ancestors.
class XmlNamespaceResolver {
public:
    // The namespace URI bound to the prefix at that element ("" for none / undeclared).
    static std::string_view namespaceOf(pugi::xml_node element, std::string_view prefix);
    // The attribute with that local name in that namespace, or an empty attribute.
    static pugi::xml_attribute attribute(pugi::xml_node element, std::string_view namespaceUri,
                                         std::string_view localName);
};
