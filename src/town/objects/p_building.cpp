/*
 * Carries a town object through loading, placement, taps and removal, and remembers what the
 * catalogue says of each kind and level. create_town_object fills in the id, cell and level after
 * on_create has run, so loading waits for an alarm and placement for a later one. Taps and job
 * steps arrive as user events. Objects are drawn as part of the town layer, so a change to one
 * schedules a redraw of that layer, while a selected object is also drawn by itself.
 */
#include "town/objects/p_building.hpp"

#include "art/town.hpp"
#include "core/_mgc.hpp"
#include "core/audio.hpp"
#include "core/first_hour.hpp"
#include "core/globals.hpp"
#include "core/layers.hpp"
#include "data/_meta.hpp"
#include "runtime/random.hpp"
#include "runtime/state.hpp"
#include "town/fwd.hpp"
#include "town/grid.hpp"
#include "town/images.hpp"
#include "town/interaction/gui_context_box.hpp"
#include "town/objects/p_landplot.hpp"
#include "town/objects/town_taps.hpp"
#include "town/tools/town_tools.hpp"
#include "town/town_layer.hpp"
#include "ui/fwd.hpp"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace wb {

namespace {

constexpr int placement_retry_frames = 5;
constexpr int longest_tutorial_job = 600;
// Larger objects borrow the pictures of size 4: one of size 8 uses "4_state" and "pineapple_4".
constexpr int largest_art_size = 4;

/// What the catalogue says of one kind of object. A town reads it for the first object of each kind only.
struct KindRecord {
    // The size and flags in here are unpacked into the object's own fields by read_catalogue.
    ObjectRecord record;
    std::string name;
    int max_level = 0;
    Sprite sprite;
    Sprite mask;
    Sprite site;
    Sprite fruit;
    Sprite fruit_mask;
};

// Kept for each pair of id and level. The job and the output of one object may come from different
// levels, see read_level.
struct LevelRecord {
    JobRecord job;
    OutputRecord output;
};

/// Kept while the databases and the language it was read from stay.
struct CatalogueMemory {
    Xml objects;
    Xml outputs;
    Xml jobs;
    std::string language;
    std::unordered_map<int, KindRecord> kinds;
    std::map<std::pair<int, int>, LevelRecord> levels;
};

CatalogueMemory& catalogue_memory()
{
    CatalogueMemory& memory = state<CatalogueMemory>();
    const _meta& meta = the<_meta>();
    // A change of database or language drops everything at once. References from kind_record and
    // level_record die with it, so they must not be kept beyond the call at hand.
    if (memory.objects != meta.object_meta || memory.outputs != meta.object_data || memory.jobs != meta.jobs_data ||
        memory.language != global().lang)
        memory = {meta.object_meta, meta.object_data, meta.jobs_data, global().lang, {}, {}};
    return memory;
}

const KindRecord& kind_record(int id)
{
    auto& kinds = catalogue_memory().kinds;
    if (const auto found = kinds.find(id); found != kinds.end()) return found->second;
    const ObjectRecord record = object_record(id);
    const std::string art_size = std::to_string(std::min(record.size, largest_art_size));
    // Adding to an unordered_map leaves references to its other elements valid, so records handed
    // out earlier survive this.
    return kinds[id] = {.record = record,
                        .name = get_name_for_id(id),
                        .max_level = max_level_for_id(id),
                        .sprite = get_sprite_for_id(id),
                        .mask = get_mask_for_id(id),
                        .site = town_image(art_size + "_state"),
                        .fruit = town_image("pineapple_" + art_size),
                        .fruit_mask = town_image("pineapple_" + art_size + "_m")};
}

const LevelRecord& level_record(int id, int level)
{
    auto& levels = catalogue_memory().levels;
    // One lookup both finds and reserves the place; a new record is blank until the next line
    // fills it.
    const auto [found, is_new] = levels.try_emplace({id, level});
    if (is_new) found->second = {job_record(id, level), output_record(id, level)};
    return found->second;
}

struct TapEllipse {
    double offset;
    Vec2 half_size;
};

// The offset moves the ellipse down from the object's position, or up if negative. Size 2 gives an
// area 80 wide and 52 high, centred 12 below; a size not listed gets a circle.
TapEllipse tap_ellipse(int size)
{
    switch (size) {
    case 1: return {0, {20, 12}};
    case 2: return {12, {40, 26}};
    case 4: return {-16, {84, 44}};
    case 8: return {-16, {172, 92}};
    default: return {0, {42, 42}};
    }
}

// Gives null for an id outside the catalogue, which create_town_object and draw_foreseen_object
// use as their test for unknown ids.
const Type* get_item_for_id(int id)
{
    if (id < 1 || id > last_catalogue_id) return nullptr;
    if (id == town_hall_id) return &type_of<building_1>();
    return is_plot_id(id) ? &type_of<p_landplot>() : &type_of<p_building>();
}

} // namespace

void p_building::on_create()
{
    view = View::town;
    shape = Shape::ellipse;
    // The town layer draws it; only a selected one draws the rings round it itself.
    set_drawn(false);
    // Loading comes a step before placing, because blocking cells needs building_size from the
    // catalogue.
    alarm[load_data] = 1;
    alarm[take_cells] = 2;
}

void p_building::on_destroy()
{
    stop_job();
    perform_event(b_info, info_popup_event::close);
    play_removal_sound();
    scp_surface_controller_schedule_redraw_surface_0(5);
    // cell_indexes is on the grid only after place_on_grid. An object destroyed before that has
    // blocked nothing and must not free cells that may be another's.
    if (cell_indexes.on_grid()) scp_grid_building_free_cells(root_cell, building_size);
}

void p_building::on_user_event(int event)
{
    switch (event) {
    case tap: return answer_tap();
    case upgrade: return start_upgrade();
    case speed_up: return pay_to_finish();
    case start_build: return start_first_job();
    case prepare_graffiti: return make_graffiti();
    case apply_fruit: return turn_into_fruit();
    case toggle_info: return toggle_info_bubble();
    case job_tick: return follow_timer();
    case finish_job: return complete_job();
    }
}

void p_building::on_alarm(int number)
{
    if (number == load_data) return read_catalogue();
    // Needs both the catalogue data and a valid cell; until then it looks again every 5 frames.
    if (finished_load && root_cell.on_grid()) return place_on_grid();
    alarm[take_cells] = placement_retry_frames;
}

void p_building::on_room_end()
{
    destroy();
}

Rect p_building::bounds() const
{
    return Rect::centred(x, y + hit_offset, hit_size.x, hit_size.y);
}

void p_building::read_catalogue()
{
    const KindRecord& kind = kind_record(object_id);
    building_name = kind.name;
    building_size = kind.record.size;
    c_type = kind.record.c_type;
    b_col_canpaint = scp_b_flag_can_color(kind.record.flag);
    b_can_move = scp_b_flag_can_move(kind.record.flag);
    b_can_graf = scp_b_flag_can_graf(kind.record.flag);
    is_decoration = scp_b_flag_is_decor(kind.record.flag);

    building_level_max = kind.max_level;
    // The upper bound is at least 1, so an object whose kind has no levels can still count as
    // built. A saved level 9 becomes 5 if the maximum is 5, and 1 if it is 0.
    building_level = std::clamp(load_as_level, 0, std::max(building_level_max, 1));
    // A draw level of -1 is a marker set before loading: it starts the picture at level 0 instead
    // of the real level.
    building_level_draw = building_level_draw == -1 ? 0 : building_level;
    read_level();

    const TapEllipse ellipse = tap_ellipse(building_size);
    hit_offset = ellipse.offset;
    // The table holds half axes, while bounds() wants the full width and height.
    hit_size = ellipse.half_size * 2;

    sprite_index = kind.sprite;
    b_col_sprite = kind.mask;
    effect_sprite_index = kind.site;
    sprite_fruit = kind.fruit;
    sprite_fruit_mask = kind.fruit_mask;

    // Comes after read_level, which has filled in the job and its key.
    resume_job();
    if (i_fruit != 0) i_fruit = 1;
    if (i_cur_graf != 0) make_graffiti();
    // Set last, because on_alarm now lets the object be placed and saved_level starts to trust
    // building_level.
    finished_load = true;
    // A town of a thousand objects shows them all at once: their pictures decode side by side until then.
    foresee_in_town_picture([this] { draw_look(); });
}

void p_building::read_level()
{
    // Jobs stop one short of the top level, so an object at level 5 of 5 keeps job 4, and a
    // maximum of 0 gives job 0. Plots always use level 1.
    const int job_level = is_landplot ? 1 : std::min(building_level, std::max(building_level_max - 1, 0));
    building_job_id = job_key(object_id, job_level);
    job = level_record(object_id, job_level).job;

    // Output follows the real level, not the job's: at level 5 of 5 it is read for 5.
    const OutputRecord output = level_record(object_id, is_landplot ? 1 : building_level).output;
    plus_pop = output.plus_pop;
    output_cash = output.output_cash;
    c_value = output.c_value;
    plus_hap = output.plus_hap;
}

void p_building::place_on_grid()
{
    scp_grid_building_block_cells(position(), building_size, self());
    depth = scp_calculate_building_depth(root_cell);
    cell_indexes = scp_grid_get_cell_indexes_by_coordinates(position());
    scp_surface_controller_schedule_redraw_surface_0(10);
}

void p_building::move_to_cell(CellIndex cell)
{
    // Its old cells may have been freed for the move, and be another's by now.
    if (scp_grid_current_building_is_blocking_this_cell(scp_grid_get_cell_data_by_indexes(root_cell), self())) {
        scp_grid_building_free_cells(root_cell, building_size);
    }
    // The old cells are freed through root_cell, so it may change only after that. place_on_grid
    // then blocks round the new position, which must be set first.
    root_cell = cell;
    move_to(cell_centre(cell));
    place_on_grid();
    if (has_running_job()) follow_timer();
}

void p_building::change_kind(int new_object_id)
{
    // Size, flags, highest level, tap area and blocked cells stay those of the old kind; only the
    // name, main picture, mask and level data change.
    object_id = new_object_id;
    building_name = get_name_for_id(object_id);
    sprite_index = get_sprite_for_id(object_id);
    b_col_sprite = get_mask_for_id(object_id);
    read_level();
    scp_surface_controller_schedule_redraw_surface_0(1);
}

bool p_building::ignores_tap()
{
    // The flag is used up by this one tap, whatever the outcome. It lets a tap made by the program
    // through even if the pointer rests on a widget.
    if (!std::exchange(is_automat_click, false) && is_pointer_over_widget()) return true;
    // In the tutorial only objects with a short job answer: 600 seconds left still passes, 601
    // does not.
    const bool is_tutorial_job = !is_landplot && build_time > 0 && build_time <= longest_tutorial_job;
    if (the<_mgc>().tutorial_mode && !is_tutorial_job) return true;
    const auto box = first<gui_context_box>();
    // Refuses while a mode has the box, and when the row for this very object is already open.
    if (box && (!box->basic || (box->context_spawned && box->selection == self()))) return true;
    return tutorial_question_shows();
}

void p_building::answer_tap()
{
    if (ignores_tap()) return;
    if (const auto box = first<gui_context_box>()) {
        // The selection is stored at once, but the row opens 0.3 s later and reads the selection
        // only then.
        box->selection = self();
        box->event_after(0.3s, gui_context_box::object_row);
    }
    // Closes this object's own bubble too, so that the toggle at the end opens a fresh one. With a
    // modal up, neither call does anything.
    for (p_building* object : all<p_building>()) {
        if (object->b_info) object->toggle_info_bubble();
    }
    if (is_landplot) return;
    // While loading or during a job, can_upgrade keeps its earlier value.
    if (finished_load && build_time == 0) can_upgrade = building_level < building_level_max && can_pay_for_job();
    toggle_info_bubble();
}

void p_building::toggle_info_bubble()
{
    if (exists<p_modal_gui>()) return;
    // The reference is emptied before the bubble hears of its closing, so b_info is already clear
    // if that leads back here.
    if (b_info) return perform_event(std::exchange(b_info, {}), info_popup_event::close);
    b_info = show_info_bubble(*this);
}

void p_building::play_removal_sound() const
{
    const _grid* grid = first<_grid>().get();
    if (!grid || !grid->town_grid_loaded) return; // The whole town is being cleared.
    if (is_road_id(object_id)) fxPlay(snd::town_road_removed, {.min_gap = 0.1s});
    if (is_greenery_id(object_id)) fxPlay(snd::town_plant_removed, {.min_gap = 0.1s});
}

void building_1::on_create()
{
    Super::on_create();
    // The count includes this object, so a second hall removes itself and the first one stays.
    if (count<building_1>() > 1) destroy();
}

Ref<p_building> create_town_object(int object_id, CellIndex cell, int level)
{
    // An unknown id or a cell off the grid gives an empty Ref, so callers must test the result.
    const Type* type = get_item_for_id(object_id);
    if (!type || !cell.on_grid()) return {};
    const Vec2 centre = cell_centre(cell);
    const auto object = create(*type, centre.x, centre.y, scp_calculate_building_depth(cell)).as<p_building>();
    if (!object) return {};
    object->object_id = object_id;
    object->root_cell = cell;
    object->load_as_level = level;
    return object;
}

void draw_foreseen_object(int object_id, int level, bool fruit, bool being_built, Colour paint)
{
    if (!get_item_for_id(object_id)) return;
    const KindRecord& kind = kind_record(object_id);
    // Clamped as in read_catalogue, so the picture prepared here is the one that the loaded object
    // will need.
    const int frame = frame_for_level(std::clamp(level, 0, std::max(kind.max_level, 1)));
    if (is_plot_id(object_id)) {
        // The town layer lays the plot's ground under everything; what grows on it is picked as it is made.
        draw_town_image(kind.sprite, {});
        if (being_built && level == 0) return draw_town_image(kind.site, {});
        // Which growth the plot will get is still open, so all of them are drawn.
        for (const Sprite& growth : p_landplot::looks(object_id)) draw_town_image(growth, {});
        return;
    }
    switch (town_look(fruit, being_built, level)) {
    case TownLook::fruit: return draw_town_image(kind.fruit, {}, {.frame = frame}, kind.fruit_mask, paint);
    case TownLook::site: return draw_town_image(kind.site, {});
    case TownLook::itself: return draw_town_image(kind.sprite, {}, {.frame = frame}, kind.mask, paint);
    }
}

// Fruit hides everything else, even a building site. Level 0 looks like a site also when no job
// runs.
TownLook town_look(bool fruit, bool being_built, int level)
{
    if (fruit) return TownLook::fruit;
    return being_built || level == 0 ? TownLook::site : TownLook::itself;
}

void scp_paint_building(p_building& object)
{
    const std::vector<Colour> palette = paint_palette();
    // An empty palette leaves the old paint in place.
    if (!palette.empty()) object.paint = random_item(palette);
}

void update_selected_building(Ref<p_building> object)
{
    // Clearing first keeps at most one object selected, and makes a call with an empty Ref a plain
    // deselection.
    clear_selected_building();
    global().rot = 0;
    if (object) {
        object->is_selected = true;
        object->set_drawn(true);
    }
}

void clear_selected_building(int redraw_frames)
{
    for (p_building* object : all<p_building>()) {
        // Resets the mark and skips objects that had none, so a redraw is scheduled only if
        // something was selected. A negative redraw_frames asks for no redraw at all.
        if (!std::exchange(object->is_selected, false)) continue;
        object->set_drawn(false);
        if (redraw_frames >= 0) scp_surface_controller_schedule_redraw_surface_0(redraw_frames);
    }
}

void set_town_visible(bool visible)
{
    // Uses visible rather than set_drawn, so the selection and its own drawing state come back
    // unchanged.
    for (p_building* object : all<p_building>()) object->visible = visible;
    scp_surface_controller_redraw_surface_view_0();
}

} // namespace wb
