#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace wb {

/// One element of a document: a value, or children in the order they came.
class XmlElement {
public:
    explicit XmlElement(std::string_view name) : name(name) {}

    const std::string name;
    std::string value;

    const std::vector<std::unique_ptr<XmlElement>>& children() const { return elements; }

    /// The first child of that name, or null.
    XmlElement* find(std::string_view child_name) const;
    XmlElement& add(std::string_view child_name);
    bool remove(std::string_view child_name);

    /// Takes over copies of the other's value and children. The other may lie inside this one.
    void assign(const XmlElement& other);

    /// Copies in whatever the other has and this one lacks.
    void fill_from(const XmlElement& other);

private:
    std::vector<std::unique_ptr<XmlElement>> elements;

    /// Made at the first search among many children.
    mutable std::unique_ptr<std::unordered_map<std::string_view, XmlElement*>> index;
};

} // namespace wb
