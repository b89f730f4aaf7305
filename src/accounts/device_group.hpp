#pragma once

#include "runtime/json.hpp"
#include "runtime/values.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The device group that this device is linked to: its code and the uids of the device's accounts that belong to it,
// kept in two device-wide keys of accounts.xml.
namespace wb {

struct DeviceGroupLink {
    std::string name;   ///< "device_group_name": the group's code; "" when not linked.
    std::string member; ///< "device_group_member": uids joined by ",".

    static DeviceGroupLink stored();
    /// Writes both keys together.
    void save() const;

    bool has(UserId uid) const;
    void add(UserId uid);
    int count() const;
};

/// The uids of the records that are not members, in record order, joined by ","; "" when the device is not linked.
std::string scp_get_not_group_member_acc();

/// A user id as the server sends one: a positive whole number, in digits or as a number. It names files, so nothing
/// else will do.
std::optional<UserId> server_uid(const Json& value);

/// The "User_ID"s of a member-list reply, in its order; those that are no user id are left out.
std::vector<UserId> group_member_uids(const Json& reply);

} // namespace wb
