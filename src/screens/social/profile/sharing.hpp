#pragma once

#include "runtime/ref.hpp"

#include <string>

// Telling others about the game, through what the device has: a desktop opens a web page to post from, and puts a
// message on the clipboard to paste into an e-mail or a text message; it has no messenger and no social sign-in.
namespace wb {

enum class ShareTarget { facebook = 0, twitter = 1, whatsapp = 2, email = 3, sms = 4 };

struct ShareText {
    std::string body;    ///< What is shared, its link included.
    std::string subject; ///< Of an e-mail.
};

enum class ShareResult { sent, copied, not_installed, not_available };

/// Hands the text to the target.
ShareResult share_to(ShareTarget target, const ShareText& text);

/// The same, and tells the learner what became of it in an acknowledge dialog when it did not simply
/// go out: "wa_not_installed" for the messenger, "share_copied" or "share_not_available".
void share_and_tell(ShareTarget target, const ShareText& text);

/// The learner's friend code and its link in the text that invites a friend: "friend_code_brag_text" with the code,
/// "friend_code_download_now" and the link; the subject is "friend_code_brag_name" with the mayor's name.
ShareText friend_code_invitation(const std::string& code, const std::string& link);

} // namespace wb
