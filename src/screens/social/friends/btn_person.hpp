#pragma once

#include "runtime/values.hpp"
#include "ui/buttons/btn_parent.hpp"

#include <string>

namespace wb {

/// One player's face on a tile, with her mayor name and level, filled from the player cache. A tap tells the maker
/// which player it was.
class btn_person : public Kind<btn_person, btn_parent> {
public:
    enum Event { look_up = 1 };

    UserId iUID = 0;
    std::string social_id;
    std::string sUserName; ///< The town.
    std::string sChatName; ///< The mayor.
    int iLevel = 0;
    std::string sSocialIconLink;
    int iLocalIconIndex = 0;
    std::int64_t alliance_id = 0;
    std::string alliance_name;
    std::string level_text; ///< "1,234".
    bool use_city = false;  ///< The label is the town, not the mayor.
    bool loaded = false;
    int visits = 0;        ///< Shown in a badge when above 0.
    bool in_popup = false; ///< Drawn larger and plainer, for a social popup.

    /// The label under the tile.
    std::string label() const;

protected:
    void on_create() override;
    void on_user_event(int event) override;
    void on_dispatch() override;
    void draw_content() const override;

    void take_entry();
};

/// The maker's end of a tap: the player whose tile it was.
struct PersonTileTaps {
    UserId selected_id = 0;
};

} // namespace wb
