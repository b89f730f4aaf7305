/*
 * Gives the chat text box its limit of 48 and opens it unless a player's ChatBan has either flag
 * set; a barred tap raises "chatbanned" when is_notification_available does not already report it.
 */
#include "screens/social/chat/tb_chat.hpp"

#include "player/_player.hpp"
#include "rewards/rewards.hpp"
#include "screens/social/chat_state.hpp"

namespace wb {

void tb_chat::on_create()
{
    Super::on_create();
    destroy_older_twins();
    limit = 48;
    can_space = true;
    no_modal = true;
}

void tb_chat::on_activated()
{
    const auto player = first<_player>();
    const ChatBan* ban = player ? &player->feature_state<ChatBan>() : nullptr;
    if (!ban || !(ban->b_chat_ban || ban->b_chat_ban_logged)) return Super::on_activated();
    if (!is_notification_available("chatbanned")) raise_notification("chatbanned");
}

} // namespace wb
