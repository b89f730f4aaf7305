#pragma once

#include "town/interaction/context_actions.hpp"

// The actions of settings and help, and the questions about the learner's account.
namespace wb::context_action {

inline constexpr ContextAction<> link_facebook{14}, verify_nag{15}, guest_nag{16}, import_offer{18}, name_tip{19},
    settings{25}, help{51}, intro_tutorial{52}, register_guest{77}, chat_ban{92}, device_language{93};
inline constexpr ContextAction<MessageId> observer_request{82};

} // namespace wb::context_action
