/*
 * Carries out a share and tells the learner what came of it. share_to opens a web page or copies
 * the message and returns a ShareResult, which share_and_tell turns into a notice.
 * friend_code_invitation builds a ShareText from localised strings.
 */
#include "screens/social/profile/sharing.hpp"

#include "data/localisation/localisation.hpp"
#include "platform/device.hpp"
#include "player/_player.hpp"
#include "runtime/services.hpp"
#include "runtime/values.hpp"
#include "ui/dialogs/confirm_request.hpp"

namespace wb {
namespace {

constexpr const char* post_page = "https://twitter.com/intent/tweet?";

} // namespace

ShareResult share_to(ShareTarget target, const ShareText& text)
{
    switch (target) {
    case ShareTarget::twitter:
        return open_link(post_page + build_query({{"text", text.body}})) ? ShareResult::sent
                                                                         : ShareResult::not_available;
    // Both ways copy only the body, which the learner then pastes into a message.
    case ShareTarget::email:
    case ShareTarget::sms: device().set_clipboard(text.body); return ShareResult::copied;
    case ShareTarget::whatsapp: return ShareResult::not_installed;
    case ShareTarget::facebook: return ShareResult::not_available;
    }
    // Reached only by a value without a case above, since each case returns.
    return ShareResult::not_available;
}

void share_and_tell(ShareTarget target, const ShareText& text)
{
    const char* body = nullptr;
    switch (share_to(target, text)) {
    // No notice here, as the opened page already shows the result.
    case ShareResult::sent: return;
    case ShareResult::copied: body = "share_copied"; break;
    case ShareResult::not_installed: body = "wa_not_installed"; break;
    case ShareResult::not_available: body = "share_not_available"; break;
    }
    scpGetUserConfirm({.title = "notification", .body = body, .isAcknowledge = true});
}

ShareText friend_code_invitation(const std::string& code, const std::string& link)
{
    const std::string invitation = replace_all(localizedString("friend_code_brag_text"), "&&CODE&&", code);
    // Without a player the name is empty, so the placeholder is simply removed from the subject.
    const std::string name = exists<_player>() ? the<_player>().s_curent_acc_chat : "";
    return {.body = invitation + " " + localizedString("friend_code_download_now") + " " + link,
            .subject = replace_all(localizedString("friend_code_brag_name"), "&&NAME&&", name)};
}

} // namespace wb
