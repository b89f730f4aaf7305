#pragma once

#include "server/replies/account_replies.hpp"
#include "server/replies/alliance_replies.hpp"
#include "server/replies/database_replies.hpp"
#include "server/replies/inbox_replies.hpp"
#include "server/replies/learning_replies.hpp"
#include "server/replies/player_replies.hpp"
#include "server/replies/social_replies.hpp"
#include "server/replies/town_replies.hpp"
#include "support/stage.hpp"

namespace wb {

/// A listener that takes every reply there is.
class AnyCaller : public Kind<AnyCaller, Listener>,
                  public LoginTypeReply,
                  public GameObjectReply,
                  public GameJobReply,
                  public GameLevelReply,
                  public GameRequestReply,
                  public TableVersionsReply,
                  public GameCountsReply,
                  public ServerTimerReply,
                  public PlayerCacheReply,
                  public EvaluationReply,
                  public PlayerSocial,
                  public UserOnlineReply {};

} // namespace wb
