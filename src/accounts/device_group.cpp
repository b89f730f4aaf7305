/*
 * Keeps the link between this device and its group as a name and a comma-joined list of uids, and
 * reads uids out of server replies. A DeviceGroupLink is a copy: stored reads it, add changes it
 * in memory, and only save writes it back.
 */
#include "accounts/device_group.hpp"

#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/text.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace wb {
namespace {

std::vector<std::string> entries_of(std::string_view members)
{
    return split_pieces(members, ",");
}

} // namespace

DeviceGroupLink DeviceGroupLink::stored()
{
    const DeviceAccounts device = device_accounts();
    return {device.device_group_name, device.device_group_member};
}

void DeviceGroupLink::save() const
{
    change_device_accounts([this](DeviceAccounts& device) {
        device.device_group_name = name;
        device.device_group_member = member;
    });
}

bool DeviceGroupLink::has(UserId uid) const
{
    // Compares whole entries, so 12 is not found in "123,45".
    const std::vector<std::string> entries = entries_of(member);
    return std::ranges::find(entries, std::to_string(uid)) != entries.end();
}

void DeviceGroupLink::add(UserId uid)
{
    // Keeps each uid once. Adding 7 and then 8 to an empty list gives "7" and then "7,8".
    if (has(uid)) return;
    member += (member.empty() ? "" : ",") + std::to_string(uid);
}

int DeviceGroupLink::count() const
{
    return static_cast<int>(entries_of(member).size());
}

std::string scp_get_not_group_member_acc()
{
    const DeviceGroupLink link = DeviceGroupLink::stored();
    if (link.name.empty()) return "";
    std::vector<std::string> outsiders;
    // Records are numbered from 1.
    for (int index = 1; index <= scp_get_number_of_accounts(); ++index)
        if (const UserId uid = account_uid(index); !link.has(uid)) outsiders.push_back(std::to_string(uid));
    return scp_array_to_string(outsiders, ",");
}

std::optional<UserId> server_uid(const Json& value)
{
    // A fraction is neither a whole number nor a string, so it falls through to nothing.
    if (value.is_number_integer()) {
        const auto uid = value.get<std::int64_t>();
        return uid > 0 ? std::optional(uid) : std::nullopt;
    }
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    UserId uid = 0;
    // The whole text must be digits: "12a" stops early, a leading "+" or blank does not parse, and
    // a number too large reports an error. "-5" parses but fails the sign test.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), uid);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || uid <= 0) return std::nullopt;
    return uid;
}

std::vector<UserId> group_member_uids(const Json& reply)
{
    std::vector<UserId> uids;
    // A reply of another shape counts as a list without members.
    if (!reply.is_object() || !reply.contains("data") || !reply["data"].is_array()) return uids;
    for (const Json& member : reply["data"])
        if (member.is_object() && member.contains("User_ID"))
            if (const auto uid = server_uid(member["User_ID"])) uids.push_back(*uid);
    return uids;
}

} // namespace wb
