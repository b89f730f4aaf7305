#pragma once

#include "runtime/json.hpp"
#include "runtime/values.hpp"
#include "server/replies/common_replies.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wb {

/// "isAccountEmail.php": whose account an address is, if anybody's.
struct EmailCheckAnswer {
    static constexpr int no_account = -1;

    UserId id = no_account; ///< `no_account` when the address is nobody's.
    std::string email;      ///< The account's, when there is one.
    std::int64_t sid = no_account;

    static EmailCheckAnswer read(const Reply& reply);
};

/// The phone number's endpoints: "getExistPhoneStatus.php", "generateSMSKey.php", "authSMS.php" and "setSMSLink.php".
struct PhoneAnswer {
    bool done = false;   ///< Its "done" is 1.
    std::string key;     ///< The code's temporary key, or the number's permanent one once the code was taken.
    std::string message; ///< "" when absent.
    std::string errType; ///< "undefined" when absent, which no code of the screens is.
    /// "getExistPhoneStatus.php": "PhoneAllowed" for a number that no account has, else why not.
    std::string status;

    static PhoneAnswer read(const Reply& reply);
};

/// "setServiceLink.php": whether the server linked the Facebook or Google account to the learner's.
struct ServiceLinkAnswer {
    enum Verdict { refused = 0, linked = 1, linked_already = 2 };

    int verdict = refused; ///< Its "bDone"; `refused` also when the account is someone else's.

    bool is_linked() const { return verdict == linked || verdict == linked_already; }

    static ServiceLinkAnswer read(const Reply& reply);
};

/// Inherited by each social sign-in: the server refused to link its account to the learner's.
class ServiceLinkListener {
public:
    /// "fb" or "google", as the sign-in panel names the way in.
    virtual std::string_view link_way() const = 0;
    /// 0 when the account is someone else's.
    virtual void on_link_refused(int verdict) = 0;

protected:
    ~ServiceLinkListener() = default;
};

/// "tryLoginUNAP.php" and "tryLoginService.php": the verdict, with the account's data whole beside it.
struct LoginAnswer {
    enum Verdict { wrong_password = -1, no_such_account = 0, logged_in = 1 };

    std::optional<int> login; ///< Absent on a failure of the server.
    std::string message;
    std::optional<UserId> iUID;
    ReplyValue account_data; ///< The reply whole.

    static LoginAnswer read(const Reply& reply);
};

/// A server account that the one being upgraded becomes. Its password is the one that the upgrade sent.
struct ServerAccountAnswer {
    UserId iUID = 0;
    std::string sEmail;
};

/// "addUser.php": the account that the server made, or that the address is taken, or the account that the guest
/// being upgraded becomes. A reply that names no usable account is none of these, and nobody hears it.
struct NewAccountAnswer {
    bool address_taken = false; ///< Its "bFail".
    std::optional<UserId> made; ///< The new account's id.
    std::optional<ServerAccountAnswer> takeover;
};

/// Inherited by the login controller, which hears when a social account was linked to the learner's.
class LoginReplyListener {
public:
    virtual void on_service_linked() = 0;

protected:
    ~LoginReplyListener() = default;
};

/// "deviceGroup/deviceGroupGetStudent.php": whether the server has the group, and the reply whole, whose members the
/// device group reads (`group_member_uids`). The loading goes when it has none, or nobody waits for it.
struct DeviceGroupAnswer {
    bool found = false; ///< Its "bDone" is set.
    ReplyValue group;

    static DeviceGroupAnswer read(const Reply& reply);
};

/// "getDownloadUserData.php": all that the server holds of one member, whole, as the import reads it
/// (`scp_import_device_group_account`). The loading goes when nobody waits for it.
struct MemberDownloadAnswer {
    ReplyValue download;

    static MemberDownloadAnswer read(const Reply& reply);
};

/// "bulkUpdateData.php": the reply to a batch of the bulk upload. An id names the account's files, so only a positive
/// whole number will do, and only for a real address.
struct BulkAnswer {
    int bDone = 0; ///< 1 when the batch was taken.
    /// The new user id of each account that the upload created, by its e-mail; only usable pairs.
    std::vector<std::pair<std::string, UserId>> new_user_ids;

    static BulkAnswer read(const Reply& reply);
};

/// "setFacebookFriends.php": the learner's friends on the server, once it has taken the new ones.
struct FacebookFriendsAnswer {
    int bDone = 0;
    ReplyValue FB_friend_list; ///< Only when it took them.

    static FacebookFriendsAnswer read(const Reply& reply);
};

struct LoginTypeReply {
    int login_type_supported = 0;
};

} // namespace wb
