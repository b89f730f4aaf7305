#pragma once

#include "runtime/values.hpp"
#include "server/replies/common_replies.hpp"

#include <string>
#include <utility>
#include <vector>

namespace wb {

/// "isAccountEmail.php".
struct EmailCheckReply {
    static constexpr int no_account = -1;

    bool checking_if_account_exists = false;
    UserId check_if_account_exists_iUID = no_account;
    std::string check_if_account_exists_sEmail;
    std::int64_t check_if_account_exists_iSID = no_account;
};

/// "setReplacePassword.php" and "setReplaceEmail.php".
struct CredentialsReply {
    bool run_update_password = false;
    bool run_update_email = false;
};

/// The phone number's endpoints: "generateSMSKey.php", "authSMS.php", "setSMSLink.php", "getExistPhoneStatus.php".
struct PhoneReply : virtual MessageReply {
    std::string tempKey;
    std::string permanentKey;
    std::string errType;
    std::string mMessage;
};

/// What the reply of "setServiceLink.php" reads on `_facebook` and sets on `_Google`.
struct ServiceLinkReply {
    bool simplify_login = false; ///< The sign-in panel drives the service.
    bool linked_success = true;
};

/// "deviceGroup/deviceGroupGetStudent.php" and "getDownloadUserData.php", each whole, as JSON.
struct DeviceGroupReply {
    std::string str_group_data;
    std::string str_current_user_data;
};

/// "bulkUpdateData.php".
struct BulkUploadReply {
    /// The new user id of each account that the upload created, by its e-mail; only usable pairs.
    std::vector<std::pair<std::string, UserId>> new_user_ids;
};

/// "setFacebookFriends.php".
struct FacebookFriendsReply {
    ReplyValue FB_friend_list;
};

struct LoginTypeReply {
    int login_type_supported = 0;
};

} // namespace wb
