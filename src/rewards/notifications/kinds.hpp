#pragma once

#include "art/rewards.hpp"
#include "runtime/sprite.hpp"
#include "runtime/type.hpp"

#include <initializer_list>
#include <string>

namespace wb {

/// What the notifications of one kind look like and do.
struct NotificationKind {
    /// What goes with the action.
    enum class Data { none, subject, key, like };
    /// What the number in its bubble counts.
    enum class Counter { none, likes, buildings_unlocked, subject };

    struct Icon {
        SpriteAsset sheet;
        int frame = 0;
    };

    std::string_view name;
    int action = 0;
    std::string_view text_key;
    Icon icon;
    int priority = 0; ///< Lower comes first.
    Data data = Data::none;
    std::string_view analytics;
    const Type* screen = nullptr; ///< What the action opens, unless that is a plain dialog.
    Counter counter = Counter::none;
};

/// A notification's own picture.
constexpr NotificationKind::Icon notice(int frame)
{
    return {spr::notice_icons, frame};
}

/// The picture of what it pays.
constexpr NotificationKind::Icon paid(int frame)
{
    return {spr::reward_icons, frame};
}

/// Registers a feature's kinds of notification before main starts, beside the actions that they run; a name taken
/// twice stops the game there. `const NotificationKinds social_news{{"newlike", action::new_like.number, ...}};`
struct NotificationKinds {
    NotificationKinds(std::initializer_list<NotificationKind> kinds);
};

/// The kind that the key's letters name; null when there is none, or the game lacks the screen that it opens.
const NotificationKind* notification_kind(std::string_view key);
/// The key's digits, or "0".
std::string notification_subject(std::string_view key);
/// The tutorial puts the level-up and the taxes first.
int notification_priority(std::string_view key);

} // namespace wb
