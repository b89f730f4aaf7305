#pragma once

#include "runtime/sprite.hpp"
#include "runtime/type.hpp"

#include <string>

namespace wb {

/// What the notifications of one kind look like and do.
struct NotificationKind {
    /// What goes with the action.
    enum class Data { none, subject, key, like };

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
};

/// The kind that the key's letters name; null when there is none, or the game lacks the screen that it opens.
const NotificationKind* notification_kind(std::string_view key);
/// The key's digits, or "0".
std::string notification_subject(std::string_view key);
/// The tutorial puts the level-up and the taxes first.
int notification_priority(std::string_view key);

} // namespace wb
