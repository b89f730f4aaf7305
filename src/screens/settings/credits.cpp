/*
 * Turns the credits XML into a title and a list of entries, probing numbered nodes until one is
 * incomplete.
 */
#include "screens/settings/credits.hpp"

#include "core/text.hpp"

#include <fmt/format.h>

namespace wb {

Credits read_credits(const Xml& file)
{
    Credits credits{.title = xml_has(file, "root.credit.title") ? xmlGetData(file, "root.credit.title") : ""};
    for (int number = 0;; ++number) {
        const std::string node = fmt::format("root.credit.entry_{}.", number);
        const std::string alignment = xmlGetData(file, node + "alignment");
        const std::string job = xmlGetData(file, node + "job_title");
        const std::string names = xmlGetData(file, node + "person_name");
        // The file gives no count, so a gap ends the list: without entry_2, entry_3 is never read.
        if (is_xmlerror(alignment) || is_xmlerror(job) || is_xmlerror(names)) break;
        // Any alignment other than "left" counts as centred.
        credits.entries.push_back(
            {.centred = alignment != "left", .job_title = job, .names = split_pieces(names, ",")});
    }
    return credits;
}

} // namespace wb
