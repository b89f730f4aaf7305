/*
 * Reads and writes values by dotted path, such as "root.a.b". A lookup walks down from the root
 * one name at a time and takes the first child of each name. A write first looks for the element
 * and builds the missing part of the path only if that fails. Paths that could not survive a save
 * and a reading are refused before the tree is touched.
 */
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/xml/xml.hpp"
#include "data/xml/xml_syntax.hpp"
#include "runtime/values.hpp"

#include <charconv>

namespace wb {
namespace {

/// Takes the first name off a path.
std::string_view next_name(std::string_view& path)
{
    const std::string_view name = path.substr(0, path.find('.'));
    // Takes the dot along with the name, but no more than is left: "a.b" gives "a" and leaves "b",
    // which then leaves nothing. A trailing dot therefore adds no empty name.
    path.remove_prefix(std::min(path.size(), name.size() + 1));
    return name;
}

std::string_view below_root(std::string_view path)
{
    // "root.a" and "a" mean the same element, whatever the root's tag is. A child that is itself
    // called "root" needs "root.root".
    if (path == "root" || path.starts_with("root.")) next_name(path);
    return path;
}

XmlElement* find_element(const Xml& document, std::string_view path)
{
    XmlElement* element = document.root().get();
    for (path = below_root(path); element && !path.empty();) element = element->find(next_name(path));
    return element;
}

bool can_be_written(std::string_view path)
{
    // Starts at 1 for the root itself, so "a.b" counts as three levels.
    int depth = 1;
    for (; !path.empty(); ++depth) {
        if (!is_xml_name(next_name(path))) return false;
    }
    return depth <= max_xml_depth;
}

/// Null when a value stands in the way or the path could not be read back.
XmlElement* make_element(const Xml& document, std::string_view path)
{
    XmlElement* element = document.root().get();
    if (!element || !can_be_written(path)) return nullptr;
    for (path = below_root(path); !path.empty();) {
        // Only an element that was there before can hold a value, so this refusal comes before
        // anything has been added.
        if (!element->value.empty()) return nullptr;
        const std::string_view name = next_name(path);
        XmlElement* child = element->find(name);
        element = child ? child : &element->add(name);
    }
    return element;
}

std::string text_of(const XmlElement& element)
{
    // An element with children reads as their number: three children give "3".
    return element.children().empty() ? element.value : std::to_string(element.children().size());
}

} // namespace

std::string xmlGetData(const Xml& document, std::string_view path)
{
    if (!document) return "<error xmlElementGetData: xml no object>";
    if (document.root()->children().empty()) return "<error xmlElementGetData: xml bad tree structure>";
    return scp_xml_get_node_data(document, path, "<error xmlElementGetData: xmlElement not found>");
}

bool is_xmlerror(std::string_view text)
{
    return contains_text(text, "error xmlElementGetData:");
}

bool xml_has(const Xml& document, std::string_view path)
{
    return find_element(document, path) != nullptr;
}

std::string scp_xml_get_node_data(const Xml& document, std::string_view path, std::string_view fallback)
{
    const XmlElement* element = find_element(document, path);
    return element ? text_of(*element) : std::string(fallback);
}

double xml_number(const Xml& document, std::string_view path, double fallback)
{
    const XmlElement* element = find_element(document, path);
    // The fallback is for a missing element only; one that exists is converted, whatever its text.
    return element ? zero_or_value(text_of(*element)) : fallback;
}

int xml_int(const Xml& document, std::string_view path, int fallback)
{
    return to_int(xml_number(document, path, fallback));
}

std::int64_t xml_int64(const Xml& document, std::string_view path, std::int64_t fallback)
{
    // Does not go through xml_number, because a double cannot hold every 64-bit integer:
    // 9007199254740993 would become 9007199254740992.
    const XmlElement* element = find_element(document, path);
    return element ? zero_or_int64(text_of(*element)) : fallback;
}

std::vector<std::string> xml_list(const Xml& document, std::string_view path)
{
    return split_pieces(scp_xml_get_node_data(document, path), ",");
}

std::vector<std::string> xml_children(const Xml& document, std::string_view path)
{
    std::vector<std::string> names;
    if (const XmlElement* element = find_element(document, path)) {
        for (const auto& child : element->children()) names.push_back(child->name);
    }
    return names;
}

XmlSet xmlSetData(const Xml& document, std::string_view path, std::string_view value)
{
    XmlElement* existing = find_element(document, path);
    XmlElement* element = existing ? existing : make_element(document, path);
    if (!element) return XmlSet::no_way;
    // A value beside children would be lost, since the printer writes only the children.
    if (!element->children().empty()) return XmlSet::has_children;
    element->value = value;
    return existing ? XmlSet::replaced : XmlSet::added;
}

XmlSet xmlSetData(const Xml& document, std::string_view path, double value)
{
    return xmlSetData(document, path, to_text(value));
}

XmlSet xml_set_number(const Xml& document, std::string_view path, double value)
{
    std::array<char, 400> digits{}; // Enough for any double without an exponent, which zero_or_value would misread.
    const auto end = std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed).ptr;
    return xmlSetData(document, path, std::string_view(digits.begin(), end));
}

bool xmlDeleteElement(const Xml& document, std::string_view path)
{
    const std::size_t last_name = path.rfind('.') + 1;
    // For "root.a.b" the parent path is "root.a." and the name "b". Without a dot, rfind gives
    // npos, which wraps to 0 when 1 is added, so the parent is the root and the whole path is the
    // name. The root itself cannot be deleted.
    XmlElement* parent = find_element(document, path.substr(0, last_name));
    return parent && parent->remove(path.substr(last_name));
}

bool xml_copy_element(const Xml& source, std::string_view from, const Xml& target, std::string_view to)
{
    const XmlElement* original = find_element(source, from);
    // Nothing is made in the target when the source element is missing. Within one document the
    // original stays valid while the path grows, because elements are held by pointer.
    XmlElement* copy = original ? make_element(target, to) : nullptr;
    if (copy) copy->assign(*original);
    return copy != nullptr;
}

} // namespace wb
