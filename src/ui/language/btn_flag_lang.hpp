#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

/// A language's flag over its name, highlighted while that language is in force. A tap switches the game to it, has
/// the open screens labelled anew, and then tells the button's target.
class btn_flag_lang : public Kind<btn_flag_lang, btn_parent> {
public:
    enum Event { show_language = 1, pick = 9 };

    static constexpr Vec2 size{180, 156};

    std::string lang_code;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_dispatch() override;
    void draw_content() const override;

    void load_language();
    void switch_language();

    Sprite flag;
};

/// Makes the button 40 pixels below the place, in front of its owner.
Ref<btn_flag_lang> scp_spawn_flag_button(const Object& owner, double x, double y, std::string_view code);

} // namespace wb
