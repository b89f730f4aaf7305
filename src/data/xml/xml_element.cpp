/*
 * Finds, adds, removes, copies and merges the children of an element, which owns them through its
 * vector. The index is a shortcut into that vector. Its keys view the children's own names, so
 * whatever changes the vector must update or drop the index too.
 */
#include "data/xml/xml_element.hpp"

namespace wb {
namespace {

constexpr std::size_t most_children_unindexed = 12;

} // namespace

XmlElement* XmlElement::find(std::string_view child_name) const
{
    if (elements.size() <= most_children_unindexed) {
        for (const auto& child : elements) {
            if (child->name == child_name) return child.get();
        }
        return nullptr;
    }
    if (!index) {
        index = std::make_unique<decltype(index)::element_type>(elements.size());
        // Keeps the first of several children with equal names, as the scan above does.
        for (const auto& child : elements) index->emplace(child->name, child.get());
    }
    const auto found = index->find(child_name);
    return found == index->end() ? nullptr : found->second;
}

XmlElement& XmlElement::add(std::string_view child_name)
{
    XmlElement& child = *elements.emplace_back(std::make_unique<XmlElement>(child_name));
    if (index) index->emplace(child.name, &child);
    return child;
}

bool XmlElement::remove(std::string_view child_name)
{
    // Goes first, because the key views the name of a child destroyed below.
    if (index) index->erase(child_name);
    return std::erase_if(elements, [&](const auto& child) { return child->name == child_name; }) > 0;
}

void XmlElement::assign(const XmlElement& other)
{
    XmlElement copy(name);
    for (const auto& child : other.elements) copy.add(child->name).assign(*child);
    // Read before the old children go, since the other may be among them.
    value = other.value;
    index.reset();
    elements = std::move(copy.elements);
}

void XmlElement::fill_from(const XmlElement& other)
{
    if (!value.empty()) return;
    for (const auto& theirs : other.elements) {
        if (XmlElement* ours = find(theirs->name))
            ours->fill_from(*theirs);
        else
            add(theirs->name).assign(*theirs);
    }
}

} // namespace wb
