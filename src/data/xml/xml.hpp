#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wb {

class XmlElement;

/// A handle to an XML document. Copies share the document, and the last one to go frees it without writing it.
/// The empty handle is false; reading it gives an error text and changing it does nothing.
class Xml {
public:
    Xml() = default;
    explicit Xml(std::shared_ptr<XmlElement> root) : m_Elements(std::move(root)) {}

    explicit operator bool() const { return m_Elements != nullptr; }
    const std::shared_ptr<XmlElement>& root() const { return m_Elements; }

    friend bool operator==(const Xml&, const Xml&) = default;

private:
    std::shared_ptr<XmlElement> m_Elements;
};

/// The open document of that name, else the file's; empty when there is none. A damaged file of the home folder is set
/// aside. `force_new` reads the file again, and later openers share the new document.
Xml xmlFromFile(std::string_view file_name, bool force_new = false);

/// Like xmlFromFile, but a missing file starts as a copy of the template (or bare, without one). Nothing is written.
Xml xml_open_or_start(std::string_view file_name, std::string_view template_name = {});

/// Documents that belong to no file. Text that is no document gives an empty handle.
Xml xml_new();
Xml xml_from_text(std::string_view text);
Xml xml_copy(const Xml& document);

std::string xml_to_text(const Xml& document);

/// Replaces the file all at once. False when that fails or there is no document; the old file then stays.
bool xmlToFile(const Xml& document, std::string_view file_name);

/// Removes the file, and keeps later openers from sharing its open document.
void xml_delete_file(std::string_view file_name);

/// Writes the source's tree, or the default's when there is no source, to the target. True when the source existed.
bool xml_copy_file(std::string_view default_name, std::string_view source, std::string_view target);

/// When the file's "root.version" is not the template's, gives it the elements it lacks and that version, and writes
/// it (to `save_as` when given). True when it did so.
bool scp_is_xml_format_similar(std::string_view file_name, std::string_view template_name,
                               std::string_view save_as = {});

// Paths are dotted, such as "root.accounts.R1.user_id"; the leading "root." may be left out.

/// The value, or an error text that is_xmlerror recognises. An element with children reads as their number.
std::string xmlGetData(const Xml& document, std::string_view path);
bool is_xmlerror(std::string_view text);

bool xml_has(const Xml& document, std::string_view path);

/// The value, or the fallback when the path is missing. Numbers are read with zero_or_value.
std::string scp_xml_get_node_data(const Xml& document, std::string_view path, std::string_view fallback = {});
double xml_number(const Xml& document, std::string_view path, double fallback = 0);
int xml_int(const Xml& document, std::string_view path, int fallback = 0);
std::int64_t xml_int64(const Xml& document, std::string_view path, std::int64_t fallback = 0);

/// The pieces of a value that lists them with commas; none when it is missing or empty.
std::vector<std::string> xml_list(const Xml& document, std::string_view path);

/// The names of an element's children, in the order of the file.
std::vector<std::string> xml_children(const Xml& document, std::string_view path);

enum class XmlSet { added = 0, replaced = 200, no_way = -100, has_children = -200 };

/// Stores any text in memory, making the elements on the way. Neither a value on the way nor children at the end of
/// the path are ever overwritten.
XmlSet xmlSetData(const Xml& document, std::string_view path, std::string_view value);

/// Stores the number with all its decimals.
XmlSet xml_set_number(const Xml& document, std::string_view path, double value);

/// Integers are stored exactly and flags as 0 or 1; other numbers whole or with two decimals.
template <std::integral Whole>
XmlSet xmlSetData(const Xml& document, std::string_view path, Whole value)
{
    return xmlSetData(document, path, std::to_string(value));
}
XmlSet xmlSetData(const Xml& document, std::string_view path, double value);

/// Removes the element with its children. False when it was not there.
bool xmlDeleteElement(const Xml& document, std::string_view path);

/// Makes the target element a copy of the source element, children and all. False when either path leads nowhere.
bool xml_copy_element(const Xml& source, std::string_view from, const Xml& target, std::string_view to);

} // namespace wb
