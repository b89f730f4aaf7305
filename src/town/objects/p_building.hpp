#pragma once

#include "runtime/object.hpp"
#include "town/catalogue.hpp"
#include "town/cell.hpp"

#include <string>

namespace wb {

/// Everything that stands in the town: buildings, roads, decorations and, through p_landplot, land for sale.
/// It reads its catalogue data one frame after create_town_object and takes its cells a frame later. It shows through
/// the cached town layer, so whoever changes its look asks for a redraw.
class p_building : public Kind<p_building> {
public:
    enum Event {
        tap = 0,
        upgrade = 1, ///< For a plot, the purchase.
        speed_up = 2,
        start_build = 3,
        prepare_graffiti = 5,
        apply_fruit = 6,
        toggle_info = 8,
        job_tick = 13,
        finish_job = 14,
    };
    enum Alarm { take_cells = 0, load_data = 1 };

    // Set by the creator.
    int object_id = -1;
    CellIndex root_cell;
    int load_as_level = 1;
    int build_time_override = 0; ///< Above 0, the length of the first job.
    bool has_timer = false;      ///< A saved job goes on for `build_time` seconds.

    // What it is.
    bool finished_load = false;
    CellIndex cell_indexes; ///< Nowhere until it has taken its cells.
    std::string building_name;
    int building_size = -1;
    int c_type = -1;
    bool is_landplot = false;
    bool is_decoration = false;
    bool b_col_canpaint = true;
    bool b_can_move = true;
    bool b_can_graf = true;

    // Its level, and what that yields.
    int building_level = 0;      ///< 0 until its first construction is over.
    int building_level_draw = 0; ///< The creator sets -1 to show a building site whatever the level.
    int building_level_max = 9;
    double plus_pop = 0;
    double output_cash = 0;
    double c_value = -1;
    double plus_hap = 0;

    // The running job, or else the next.
    std::string building_job_id;
    JobRecord job;
    int build_time = 0; ///< Seconds left; 0 when no job runs.
    int build_time_max = 0;
    std::string building_timer; ///< Empty when no job runs.
    int effect_upgrade = 0;     ///< Above 0, the levels that the next finish adds.
    bool can_upgrade = false;

    // Paint and pranks.
    Colour paint = colour::white; ///< Pure white is unpainted.
    int i_fruit = 0;
    int i_cur_graf = 0; ///< The pattern 1 to 6; -1 asks prepare_graffiti to pick one.

    bool is_selected = false;
    bool is_automat_click = false; ///< The next tap counts even through the interface.
    Ref<> b_info;                  ///< Its open info bubble.

    bool has_running_job() const { return !building_timer.empty(); }

    /// Frees its cells and takes those rooted at another.
    void move_to_cell(CellIndex cell);

    /// Makes it another kind of the same size, as a road does when it gets a neighbour.
    void change_kind(int new_object_id);

    /// Draws it where it stands, without the selection.
    virtual void draw_look() const;

    /// The box of the ellipse at its foot, which is what can be tapped.
    Rect bounds() const override;

protected:
    void on_create() override;
    void on_destroy() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_draw_town() override;
    void on_room_end() override;

    virtual void read_catalogue();
    virtual void place_on_grid();
    virtual void draw_selected() const;
    void draw_marker(const Sprite& half, double height, bool upside_down) const;
    void draw_hit_area() const;

    Sprite effect_sprite_index; ///< The building site.

private:
    void read_level();
    void answer_tap();
    bool ignores_tap();
    bool can_pay_for_job() const;
    void toggle_info_bubble();
    void play_removal_sound() const;

    void resume_job();
    void run_job(int seconds);
    void start_first_job();
    void start_upgrade();
    void pay_to_finish();
    void follow_timer();
    void stop_job();
    void complete_job();
    void report_new_level() const;

    void make_graffiti();
    void turn_into_fruit();

    double hit_offset = 0;
    int build_timer_draw_guid = -1; ///< Its floating bar.
    Sprite b_col_sprite;
    Sprite sprite_fruit;
    Sprite sprite_fruit_mask;
    Sprite graf_mask;
};

/// The town hall. A second one removes itself.
class building_1 : public Kind<building_1, p_building> {
private:
    void on_create() override;
};

/// Puts an object of that kind on the cell; level 0 starts its construction. Empty for an id that is not in the
/// catalogue, a cell off the grid and a second town hall.
Ref<p_building> create_town_object(int object_id, CellIndex cell, int level);

/// Which of its pictures an object of the town shows: in fruit, its fruit; being built or not yet built, its building
/// site; else itself, at its level.
enum class TownLook { fruit, site, itself };
TownLook town_look(bool fruit, bool being_built, int level);

/// Draws what an object of that kind made at that level will look like, in fruit or being built, and in that paint:
/// foreseen, its pictures decode before the object is made.
void draw_foreseen_object(int object_id, int level, bool fruit, bool being_built, Colour paint = colour::white);

/// Gives the object a random colour of the palette.
void scp_paint_building(p_building& object);

/// Makes this the only selected object.
void update_selected_building(Ref<p_building> object);

/// With `redraw_frames` of 0 or more, also has the town redrawn then if anything was selected.
void clear_selected_building(int redraw_frames = -1);

/// Shows or hides every town object.
void set_town_visible(bool visible);

} // namespace wb
