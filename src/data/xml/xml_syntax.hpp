#pragma once

#include "data/xml/xml_element.hpp"

// The game's dialect of XML: names such as "1" and "12-0" are allowed, attributes are ignored, and entities stay as
// they are. A value that holds "<" travels in a CDATA section.
namespace wb {

inline constexpr int max_xml_depth = 64;

/// The root element, or null for text that is cut short, badly nested, nested too deep or holds a name that could not
/// be written back.
std::shared_ptr<XmlElement> parse_xml(std::string_view text);

std::string print_xml(const XmlElement& root);

/// Whether an element of this name would read back as it was written.
bool is_xml_name(std::string_view name);

} // namespace wb
