#pragma once

#include "runtime/object.hpp"
#include "runtime/values.hpp"
#include "ui/fwd.hpp"

#include <string>

namespace wb {

/// One account of the device in the list of profiles. A tap logs it in; the cross in its corner removes it from the
/// device, after a question.
class btn_profile_select : public Kind<btn_profile_select> {
public:
    enum Event {
        disappear = 0,
        read_record = 1,
        log_in = 2,
        ask_to_delete = 8,
    };
    enum class Display { column = 0, grid = 1 };

    static constexpr Vec2 column_size{542, 136};
    static constexpr Vec2 grid_size{155, 190};

    int acc_index = 0;
    bool can_click = true;
    bool btn_loaded = false; ///< It has finished appearing.

    /// Reads the record and fades in.
    void appear(int index, Display shown_as);

private:
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_step() override;
    void on_press() override;
    void on_release() override;
    void on_draw_interface() override;

    void read();
    void leave();
    void decide();
    void decide_login();
    void start_login();
    void start_registration();
    void ask_before_deleting();
    void draw_portrait(Vec2 centre, double diameter) const;
    void draw_row() const;
    void draw_cell() const;

    Display display_type = Display::column;
    bool was_pressed = false;
    Ref<btn_parent> btn_delete;

    int avatar_id = 0;
    int iLvl = 1;
    std::string str_mayor_name;
    std::string str_city_name;
    std::string account_type;
    std::int64_t last_login = 0;
};

/// When an account was last played, in words. Both times are seconds since 1970.
std::string last_login_text(std::int64_t last_login, std::int64_t now);

} // namespace wb
