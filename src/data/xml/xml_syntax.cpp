/*
 * Turns text into a tree of elements and back. The reader alternates between the text before a "<"
 * and the markup after it, consuming its view from the front, while a stack of open elements shows
 * where values and children belong. Any failure discards the whole tree. The printer writes only
 * what the reader restores, so a change to one side needs its match in the other.
 */
#include "data/xml/xml_syntax.hpp"

#include "runtime/values.hpp"

namespace wb {
namespace {

constexpr auto nowhere = std::string_view::npos;
constexpr std::string_view blanks = " \t\r\n";

/// Layout between tags, as opposed to a value made of spaces.
bool is_layout(std::string_view text)
{
    return text.find_first_not_of(blanks) == nowhere && text.find('\n') != nowhere;
}

class Reader {
public:
    explicit Reader(std::string_view text) : rest(text) {}

    std::shared_ptr<XmlElement> read()
    {
        // Ends when the root closes, so text after it is not looked at.
        while (!root || !open.empty()) {
            const auto text = take_until("<");
            // The markup step looks at the first character of the rest, so there must be one.
            if (!text || rest.empty()) return nullptr;
            if (!open.empty() && !text->empty() && !is_layout(*text)) open.back()->value += *text;
            if (!read_markup()) return nullptr;
        }
        return root;
    }

private:
    std::optional<std::string_view> take_until(std::string_view end)
    {
        const std::size_t length = rest.find(end);
        if (length == nowhere) return std::nullopt;
        const std::string_view taken(rest.data(), length);
        rest.remove_prefix(length + end.size());
        return taken;
    }

    bool read_markup()
    {
        const char kind = rest.front();
        if (kind == '!' && rest.starts_with("!--")) return take_until("-->").has_value();
        if (kind == '!' && rest.starts_with("![CDATA[")) return read_verbatim();
        const auto tag = take_until(">");
        // Refusing an empty tag here lets open_element look at its last character.
        if (!tag || tag->empty()) return false;
        if (kind == '?' || kind == '!') return true;
        return kind == '/' ? close_element(tag->substr(1)) : open_element(*tag);
    }

    bool read_verbatim()
    {
        take_until("![CDATA[");
        const auto text = take_until("]]>");
        if (!text || open.empty()) return false;
        open.back()->value += *text;
        return true;
    }

    bool open_element(std::string_view tag)
    {
        // The stack holds the ancestors: with 64 open, a further element would be level 65.
        if (std::ssize(open) >= max_xml_depth) return false;
        const bool closes_itself = tag.back() == '/';
        if (closes_itself) tag = tag.substr(0, tag.find_last_not_of("/ ") + 1);
        // From `item id="3" /` the slash step leaves `item id="3"`, and the cut at the first blank
        // leaves `item`. Without an equals sign the tag stays whole, inner blanks included.
        if (tag.find('=') != nowhere) tag = tag.substr(0, tag.find_first_of(blanks));
        // A name that could not be written back, such as an empty one, would lose the whole file at the next save.
        if (!is_xml_name(tag)) return false;
        if (!root) root = std::make_shared<XmlElement>(tag);
        XmlElement* element = open.empty() ? root.get() : &open.back()->add(tag);
        if (!closes_itself) open.push_back(element);
        return true;
    }

    bool close_element(std::string_view name)
    {
        if (open.empty() || open.back()->name != name) return false;
        // An element keeps a value or children, not both: "<a>x<b></b></a>" drops the "x".
        if (!open.back()->children().empty()) open.back()->value.clear();
        open.pop_back();
        return true;
    }

    std::string_view rest;
    std::shared_ptr<XmlElement> root;
    std::vector<XmlElement*> open;
};

void print_element(const XmlElement& element, std::string& text)
{
    text.append("<").append(element.name).append(">");
    if (!element.children().empty()) {
        text += '\n';
        for (const auto& child : element.children()) print_element(*child, text);
    } else if (element.value.find('<') != nowhere || is_layout(element.value)) {
        // A "]]>" inside the value would end the section early, so it is split over two. "a<]]>b"
        // is written as the pieces "a<]]" and ">b", which the reader appends to one value again.
        text.append("<![CDATA[").append(replace_all(element.value, "]]>", "]]]]><![CDATA[>")).append("]]>");
    } else {
        text += element.value;
    }
    text.append("</").append(element.name).append(">\n");
}

} // namespace

std::shared_ptr<XmlElement> parse_xml(std::string_view text)
{
    return Reader(text).read();
}

std::string print_xml(const XmlElement& root)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    print_element(root, text);
    return text;
}

bool is_xml_name(std::string_view name)
{
    return !name.empty() && name.find_first_of("<>=/?!") == nowhere;
}

} // namespace wb
