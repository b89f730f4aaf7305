/*
 * Looks up what is stored about a question: the fields of its record in its category's meta file,
 * and the path and name of that category. Both record readers go through read_fields and differ in
 * how a field is read and what replaces a missing one. The id leads to a category, the category to
 * its file, and a scan of the numbered records to the one whose key is the id.
 */
#include "core/diagnostics.hpp"
#include "learning/question_recycler.hpp"

#include <fmt/format.h>

// What a question says.
namespace wb {
namespace {

/// `read` gives the value of a field that exists.
template <class Value, class Read>
std::optional<std::vector<Value>> read_fields(const QuestionModule& module, int id,
                                              const std::vector<std::string>& fields, const Value& missing, Read read)
{
    if (is_QRShutdown("read_record_meta_data")) return std::nullopt;
    const Category* const category = module.category_of(id);
    const Xml meta = category ? module.open_meta_file(*category) : Xml();
    const int records = xml_int(meta, "root.nr_of_records");

    for (int number = 0; number < records; ++number) {
        const std::string record = fmt::format("root.R{}.", number);
        // Keys are compared as text, so a key written "07" would not match id 7.
        if (xmlGetData(meta, record + "Record_KEY") != std::to_string(id)) continue;

        std::vector<Value> values;
        bool has_any = false;
        for (const std::string& field : fields) {
            const bool has_field = xml_has(meta, record + field);
            if (!has_field) show_debug("Warning - QR system - Couldn't read " + record + field);
            // A missing field still takes its place in the result, so values[i] belongs to
            // fields[i].
            values.push_back(has_field ? read(meta, record + field) : missing);
            has_any = has_any || has_field;
        }
        // The first record with the key decides. If it has none of the requested fields, the
        // caller gets nullopt rather than a list of defaults.
        return has_any ? std::optional(values) : std::nullopt;
    }
    show_debug(fmt::format("Error - QR system - Could not find record key for question with id {}", id));
    return std::nullopt;
}

FieldGroup read_group(const Xml& meta, const std::string& path)
{
    FieldGroup group;
    for (const std::string& name : xml_children(meta, path)) group[name] = xmlGetData(meta, path + "." + name);
    return group;
}

} // namespace

std::optional<std::vector<std::string>>
QuestionRecycler::scp_mg_analytics_question_recycler_read_record_meta_data(int id,
                                                                           const std::vector<std::string>& fields) const
{
    return read_fields(question_module, id, fields, std::string("0"), xmlGetData);
}

std::optional<std::vector<FieldGroup>>
QuestionRecycler::read_record_groups(int id, const std::vector<std::string>& fields) const
{
    return read_fields(question_module, id, fields, FieldGroup(), read_group);
}

std::string QuestionRecycler::scp_mg_analytics_question_recycler_get_category_name_by_question_id(int id) const
{
    const Category* const category = question_module.category_of(id);
    return category ? category->path : "";
}

std::string QuestionRecycler::scp_get_human_friendly_category_name(std::string_view path) const
{
    return question_module.value(path, "Name");
}

} // namespace wb
