/*
 * Opens, saves, copies and upgrades documents by file name. Callers that open one name share a
 * tree unless they force a new reading. The store remembers the tree by a weak pointer, so it
 * lives only while someone holds it, and the next opening then reads the file again. A damaged
 * file falls back to its previous text and then to the shipped one.
 */
#include "core/damaged_documents.hpp"
#include "core/diagnostics.hpp"
#include "data/xml/xml.hpp"
#include "data/xml/xml_syntax.hpp"
#include "platform/files.hpp"
#include "runtime/log.hpp"
#include "runtime/services.hpp"
#include "runtime/state.hpp"

namespace wb {
namespace {

struct OpenDocuments {
    std::unordered_map<std::string, std::weak_ptr<XmlElement>> by_name;
};

std::weak_ptr<XmlElement>& open_document(std::string_view file_name)
{
    return state<OpenDocuments>().by_name[contained_name(file_name).value_or("")];
}

Xml read_document(std::string_view file_name)
{
    const Reading reading = files().read_carefully(file_name);
    // What could not be read may be whole: the learner is told, and it stays as it is until it can be read.
    using enum Reading::Outcome;
    if (reading.outcome == missing || reading.outcome == unreadable) return {};
    if (Xml document = xml_from_text(reading.bytes)) return document;
    log_warning(fmt::format("{} is damaged", file_name));
    if (!files().exists_in_home(file_name)) return {};
    state<DamagedDocuments>().names.emplace_back(file_name);
    const Xml previous = xml_from_text(files().read_previous(file_name).value_or(""));
    // The previous text is written only once the damaged file has been set aside; otherwise the
    // write would replace bytes that were not kept. The caller gets the previous document either
    // way.
    if (files().set_aside(file_name) && previous) files().write(file_name, xml_to_text(previous));
    if (previous) return previous;
    return xml_from_text(files().read_shipped(file_name).value_or(""));
}

} // namespace

Xml xmlFromFile(std::string_view file_name, bool force_new)
{
    auto& shared = open_document(file_name);
    if (!force_new && !shared.expired()) return Xml(shared.lock());
    Xml document = read_document(file_name);
    // A forced reading replaces the entry here, while holders of the earlier tree keep theirs.
    shared = document.root();
    return document;
}

Xml xml_open_or_start(std::string_view file_name, std::string_view template_name)
{
    Xml document = xmlFromFile(file_name);
    // Read past the registry, so that edits to the new document do not reach a template that is
    // open elsewhere.
    if (!document) document = read_document(template_name);
    if (!document) document = xml_new();
    // Names without a contained form share one fallback key, so nothing is registered for them.
    if (contained_name(file_name)) open_document(file_name) = document.root();
    return document;
}

Xml xml_new()
{
    return Xml(std::make_shared<XmlElement>("root"));
}

Xml xml_from_text(std::string_view text)
{
    return Xml(parse_xml(text));
}

Xml xml_copy(const Xml& document)
{
    if (!document) return {};
    Xml copy = xml_new();
    copy.root()->assign(*document.root());
    return copy;
}

std::string xml_to_text(const Xml& document)
{
    return document ? print_xml(*document.root()) : "";
}

bool xmlToFile(const Xml& document, std::string_view file_name)
{
    if (!document) return false;
    const auto start = scp_debug_time_start("XML SAVE FILE", file_name);
    const bool written = files().write(file_name, xml_to_text(document));
    scp_debug_time_end("XML SAVE FILE", start);

    // Another document that was opened under this name no longer tells what the file holds.
    if (auto& shared = open_document(file_name); written && shared.lock() != document.root()) shared.reset();
    return written;
}

void xml_delete_file(std::string_view file_name)
{
    files().remove(file_name);
    open_document(file_name).reset();
}

bool xml_copy_file(std::string_view default_name, std::string_view source, std::string_view target)
{
    const Xml original = xmlFromFile(source);
    // The default stands in for a source that did not open, and the result below tells which of
    // the two was used.
    xmlToFile(original ? original : xmlFromFile(default_name), target);
    return static_cast<bool>(original);
}

bool scp_is_xml_format_similar(std::string_view file_name, std::string_view template_name, std::string_view save_as)
{
    const auto start = scp_debug_time_start("XML COMPARE FORMAT");
    const Xml document = xmlFromFile(file_name);
    const Xml model = xmlFromFile(template_name);
    const std::string version = scp_xml_get_node_data(model, "root.version");
    const bool outdated = document && model && scp_xml_get_node_data(document, "root.version") != version;
    if (outdated) {
        document.root()->fill_from(*model.root());
        // fill_from keeps values that are already there. With "1.2" in the file and "1.3" in the
        // template, the version would stay "1.2" and the file would count as outdated at every
        // check.
        xmlSetData(document, "root.version", version);
        xmlToFile(document, save_as.empty() ? file_name : save_as);
    }
    scp_debug_time_end("XML COMPARE FORMAT", start);
    return outdated;
}

} // namespace wb
