/*
 * Drives the question recycler by hand: pick a saved test or a question module, load it, then
 * fetch words, mark them right or wrong and watch their level and next date change.
 * `QR_system_tester` moves one way, from `setting_up` to `testing`, when the alarm reports the
 * questions ready; `on_user_event` receives the presses of its buttons. `QR_tester_settings` edits
 * the tester's list of excluded categories while the tester's own controls are hidden, and brings
 * them back when it closes.
 */
#include "screens/debug/recycler_tester.hpp"

#include "accounts/account_files.hpp"
#include "art/kit.hpp"
#include "core/clock.hpp"
#include "core/layers.hpp"
#include "core/numbers.hpp"
#include "platform/files.hpp"
#include "player/_player.hpp"
#include "runtime/log.hpp"
#include "runtime/time.hpp"
#include "town/interaction/context_actions.hpp"
#include "ui/buttons/btn_parent.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/drawing/panels.hpp"
#include "ui/drawing/text.hpp"
#include "ui/lists/text_lists.hpp"
#include "ui/text_input/text_boxes.hpp"

#include <algorithm>

#include <fmt/format.h>

namespace wb {
namespace {

// Saved tests are looked for under the numbers 0 to 99 and modules under 1 to 20; a file with a
// higher number is not found.
constexpr int highest_test = 99;
constexpr int highest_module = 20;
constexpr int highest_difficulty = 5;
constexpr int controls_depth = -10; ///< Above the panel.
constexpr int settings_depth = -40; ///< A few steps further up.
constexpr Vec2 button_size{260, 56};
constexpr double left_column = 170;
constexpr double details_x = 400;
constexpr double details_top = 150;
constexpr double details_step = 44;
constexpr double list_x = 1060;
constexpr std::int64_t seconds_per_day = 86400;

std::string test_state_file(int test, int module)
{
    // Test, player and module together make the name, so players on one device keep separate
    // tests. Test 3 on module 5 gives "qr_tester_save_3_", the player's `iUID`, then "_5.xml".
    return fmt::format("qr_tester_save_{}_{}_{}.xml", test, the<_player>().iUID, module);
}

/// The whole number that a control's text holds; none when it holds no digit ("---", "none").
std::optional<int> chosen_number(const std::string& text)
{
    // Everything but digits is dropped and the rest joined: "Level 4" reads as 4, and "-1.5" as
    // 15.
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return std::nullopt;
    return to_int(lenient_number(digits).value_or(0));
}

void inform(std::string title, std::string text)
{
    scpGetUserConfirm({.title = std::move(title), .body = std::move(text), .yes_text = "OK", .isAcknowledge = true});
}

Ref<btn_parent> make_button(Object& panel, Vec2 at, std::string text, int event)
{
    // The button lies 10 in front of its panel and sends `event` to it, so `panel` has to handle
    // that number in its `on_user_event`.
    return createButtonTargeted(
        at.x, at.y, panel.depth + controls_depth, {&panel, event},
        {.text = std::move(text), .sprite = spr::button, .frame = tone::blue, .size = button_size, .text_size = 22});
}

/// A drop-down unrolls over the controls below it, so each lies in front of those under it: `row` counts from the
/// bottom of the column.
Ref<ui_dropdown_list> make_dropdown(Object& panel, Vec2 at, int row, const std::vector<std::string>& texts)
{
    // A smaller depth is nearer the viewer. Row 0 gets the panel's depth - 12, row 1 gets - 14 and
    // row 2 gets - 16, so the topmost list unrolls over the two below.
    const auto list = create<ui_dropdown_list>(at, panel.depth + controls_depth - 2 * (row + 1));
    scp_ui_list_add_elements(*list, texts);
    return list;
}

Ref<ui_scrollable_list> make_list(Object& panel, Vec2 at, double width, double height, int depth, int event)
{
    // `depth` is used as given, unlike in `make_button` and `make_dropdown`, which work it out
    // from the panel's.
    const auto list = create<ui_scrollable_list>(at, depth);
    list->list_width = width;
    list->list_height = height;
    list->parent = &panel;
    list->parent_event = event;
    return list;
}

} // namespace

std::vector<int> scp_generate_array_with_mg_db_numbers()
{
    // The files are looked up afresh on each call, and the numbers come out in ascending order.
    std::vector<int> modules;
    for (int module = 1; module <= highest_module; ++module)
        if (files().exists(question_module_file(module))) modules.push_back(module);
    return modules;
}

std::vector<std::string> scp_qr_tester_get_old_save_files_list()
{
    // The leading "none" holds no digit, so `chosen_number` gives no value for it and `start_test`
    // turns to the module list. A test number is added once for each module that has a file for
    // it.
    std::vector<std::string> tests{"none"};
    for (int test = 0; test <= highest_test; ++test)
        for (const int module : scp_generate_array_with_mg_db_numbers())
            if (files().exists(test_state_file(test, module))) tests.push_back(std::to_string(test));
    return tests;
}

int scp_qr_tester_get_db_index_from_save_file_name(int test)
{
    // The lowest module with a file for this test wins; -1 means that there is none.
    for (const int module : scp_generate_array_with_mg_db_numbers())
        if (files().exists(test_state_file(test, module))) return module;
    return -1;
}

std::vector<std::string> scp_qr_tester_get_included_categories(const QR_system_tester& tester)
{
    // Worked out from the full list less the excluded one, so moving a category means changing the
    // excluded list alone. The order is that of `arr_qr_all_cats`.
    std::vector<std::string> included;
    const std::vector<std::string>& excluded = tester.question_module.list_excluded_categories;
    for (const Category& category : tester.question_module.arr_qr_all_cats)
        if (std::ranges::find(excluded, category.path) == excluded.end()) included.push_back(category.path);
    return included;
}

std::string next_time_to_be_served(int level, std::int64_t stamp)
{
    // Levels past the last repeated one have no next date. Otherwise the rest is added in seconds:
    // three rest days put 3 * 86400 = 259200 on the stamp.
    if (level > last_repeated_level) return "word learned";
    return date_time_text(stamp + rest_days(level) * seconds_per_day);
}

void QR_system_tester::on_create()
{
    Super::on_create();
    // A second tester removes itself before it makes any controls, so the first one's stay the
    // only set.
    if (count<QR_system_tester>() > 1) return destroy();
    log_info("--- Initializing QR tester ---");
    persistent = true;
    btn_close = createButtonTargeted(1230, 50, depth + controls_depth, {this, leave},
                                     {.sprite = spr::button_close, .scale = 0.7});
    set_up_controls();
    open_window();
    finish_opening();
}

void QR_system_tester::set_up_controls()
{
    // Each control is made only when its reference is empty, so `build_controls` can run this
    // again and fill in just what is missing.
    if (!dropdown_old_save)
        dropdown_old_save = make_dropdown(*this, {left_column, 110}, 2, scp_qr_tester_get_old_save_files_list());
    if (!dropdown_qr_module_number) {
        std::vector<std::string> modules;
        for (const int module : scp_generate_array_with_mg_db_numbers()) modules.push_back(std::to_string(module));
        dropdown_qr_module_number = make_dropdown(*this, {left_column, 220}, 1, modules);
    }
    if (!btn_init) btn_init = make_button(*this, {left_column, 320}, "Initialize QR system", initialise);
    if (!tb_number_of_words_to_return) {
        tb_number_of_words_to_return = create<tb_numbers_only>(left_column, 432, depth + controls_depth);
        tb_number_of_words_to_return->text = std::to_string(number_of_words_to_return);
        tb_number_of_words_to_return->can_click = true;
    }
    if (!dropdown_cats_difficulty) {
        std::vector<std::string> levels;
        for (int level = 1; level <= highest_difficulty; ++level) levels.push_back(std::to_string(level));
        dropdown_cats_difficulty = make_dropdown(*this, {left_column, 536}, 0, levels);
        // The list starts at 1, so a latest difficulty of 0 or less is shown as 1.
        dropdown_cats_difficulty->text = std::to_string(std::max(1, scp_get_latest_eval_difficulty()));
    }
}

std::optional<int> QR_system_tester::words_asked() const
{
    // No value when the box is gone or holds no digit; callers must tell that apart from a typed
    // 0.
    return tb_number_of_words_to_return ? chosen_number(tb_number_of_words_to_return->text) : std::nullopt;
}

void QR_system_tester::start_test()
{
    // A second press after the test has begun does nothing. The early returns below leave the
    // state at `setting_up`, so the choice can be corrected and the button pressed again.
    if (state != State::setting_up) return;
    if (dropdown_cats_difficulty) categories_difficulty = chosen_number(dropdown_cats_difficulty->text).value_or(1);
    use_server = false;
    // An old save takes precedence: its module comes from the file found on disk, and the module
    // drop-down is ignored.
    if (const std::optional<int> old = chosen_number(dropdown_old_save->text)) {
        mg_index = *old;
        qr_module_number = scp_qr_tester_get_db_index_from_save_file_name(*old);
    } else {
        // The new test's number is the count of listed saves without "none": with three listed, it
        // is 3.
        mg_index = static_cast<int>(scp_qr_tester_get_old_save_files_list().size()) - 1;
        const std::optional<int> module = chosen_number(dropdown_qr_module_number->text);
        if (!module) return inform("Error", "Please select minigame DB file from dropdown menu");
        qr_module_number = *module;
    }
    const std::optional<int> asked = words_asked();
    if (!asked) return inform("Error", "Number of words for QR system to return is no set properly");
    number_of_words_to_return = *asked;
    log_info("--- Initializing QR system test with following settings ---");
    log_info(fmt::format("mg_index = {}", mg_index));
    log_info(fmt::format("qr_module_number = {}", qr_module_number));
    log_info(fmt::format("use_server = {}", use_server));
    // The state file names the test; nothing is read from it.
    p_data_file = test_state_file(mg_index, qr_module_number);
    // The module number, word count and file name have to be in place by now, since the tester
    // itself is handed over here.
    scp_prepare_mg_for_question_recycler(*this);
    qr_test_mode = true;
    // The state does not change here. `on_alarm` moves on to testing once `questions_ready_alarm`
    // arrives.
    scp_mg_analytics_question_recycler_load_data({.local_only = true});
}

void QR_system_tester::on_alarm(int number)
{
    // The state test lets the alarm count once, so a repeated one does not serve a new batch over
    // the words on show.
    if (number != questions_ready_alarm || state != State::setting_up) return;
    state = State::testing;
    test_controls();
}

void QR_system_tester::serve()
{
    scp_mg_analytics_question_recycler_get_questions_scheduled_for_now(number_of_words_to_return);
    returned_words_array = scheduled_words_list;
    // The first word's category stands for the whole batch; an empty batch leaves the name empty.
    selected_category =
        returned_words_array.empty()
            ? ""
            : scp_mg_analytics_question_recycler_get_category_name_by_question_id(returned_words_array.front().id);
}

void QR_system_tester::test_controls()
{
    // Only the controls that choose and start a test go. The word count, the difficulty and the
    // close button stay, because `get_words` and `leave` still use them.
    destroy_instance(dropdown_old_save);
    destroy_instance(dropdown_qr_module_number);
    destroy_instance(btn_init);
    // The first batch is served without a press. `build_controls` comes through here too while
    // testing, and so fetches a new batch as well.
    serve();
    if (!btn_qr_settings) btn_qr_settings = make_button(*this, {left_column, 110}, "Open QR settings", open_settings);
    if (!btn_save) btn_save = make_button(*this, {left_column, 190}, "Save data", save);
    if (!btn_get_scheduled_words)
        btn_get_scheduled_words = make_button(*this, {left_column, 270}, "Get scheduled words", get_words);
    if (!btn_mark_word_correct)
        btn_mark_word_correct = make_button(*this, {left_column, 620}, "Mark word correct", mark_right);
    if (!btn_mark_word_wrong)
        btn_mark_word_wrong = make_button(*this, {left_column + 280, 620}, "Mark word wrong", mark_wrong);
    if (!sl_words_list) sl_words_list = make_list(*this, {list_x, 60}, 400, 600, depth + controls_depth, select_word);
    fill_words_list();
}

void QR_system_tester::fill_words_list()
{
    std::vector<std::string> texts;
    for (const WordRecord& record : returned_words_array) texts.push_back(record.text());
    // The new texts are set first, and `build` then lays the list out from them.
    scp_ui_list_reset_elements(*sl_words_list, texts);
    sl_words_list->user_event(ui_scrollable_list::build);
    // The old selection may not be in the new batch, so it is cleared and marking waits for a new
    // choice.
    select("");
}

void QR_system_tester::select(const std::string& record_text)
{
    selected_word_data_string = record_text;
    const std::optional<WordRecord> record = parse_word_record(record_text);
    // An empty or unreadable text blanks the details. The empty `selected_word_id` is also what
    // makes `mark` do nothing.
    if (record_text.empty() || !record) {
        selected_word_id = selected_word = selected_word_level = selected_word_date = selected_word_to_be_served = "";
        return;
    }
    selected_word_id = std::to_string(record->id);
    selected_word_date = date_time_text(record->stamp);
    selected_word_level = std::to_string(record->level);
    // The last field that is not "0" wins: "0", "cat", "0" shows "cat". When the question has no
    // such data, the word stays blank.
    selected_word.clear();
    if (const auto fields =
            scp_mg_analytics_question_recycler_read_record_meta_data(record->id, {"word", "Word", "Word_String"}))
        for (const std::string& field : *fields)
            if (field != "0") selected_word = field;
    selected_word_to_be_served = next_time_to_be_served(record->level, record->stamp);
}

void QR_system_tester::mark(bool right)
{
    if (selected_word_id.empty() || !sl_words_list) return;
    const int id = to_int(lenient_number(selected_word_id).value_or(0));
    right ? scp_mg_analytics_question_recycler_answer_correct(id) : scp_mg_analytics_question_recycler_answer_wrong(id);
    // Read again after the answer, so that the list shows the record as the recycler now holds it.
    const WordRecord* record = scp_mg_analytics_question_recycler_get_question_data_by_id(id);
    if (!record) return;
    // The row is found by its old text, so this has to come before `select("")` wipes
    // `selected_word_data_string`.
    scp_ui_list_update_element(*sl_words_list, selected_word_data_string, record->text());
    // The batch is brought up to date as well, in every entry with this id, so it agrees with the
    // list on screen.
    for (WordRecord& shown : returned_words_array)
        if (shown.id == id) shown = *record;
    select("");
}

void QR_system_tester::hide_or_show_controls()
{
    // The list gets its event while it is still active; on the way back it is reactivated first
    // and told afterwards.
    if (sl_words_list && visible) sl_words_list->user_event(ui_scrollable_list::hide_or_show);
    visible = !visible;
    if (visible) {
        for (const Target& control : hidden_controls) activate_instances(control);
        hidden_controls.clear();
        if (sl_words_list) sl_words_list->user_event(ui_scrollable_list::hide_or_show);
        return;
    }
    // The controls of the setting-up stage are missing here because the settings button, which
    // leads here, is made after they are destroyed. A new control of the testing stage belongs in
    // this list and in the one under `leave`.
    for (Object* control : std::initializer_list<Object*>{btn_close.get(), btn_qr_settings.get(), btn_save.get(),
                                                          btn_get_scheduled_words.get(), btn_mark_word_correct.get(),
                                                          btn_mark_word_wrong.get(), tb_number_of_words_to_return.get(),
                                                          dropdown_cats_difficulty.get(), sl_words_list.get()}) {
        if (!control) continue;
        // Remembers exactly what was deactivated, so showing again wakes these controls and no
        // others.
        hidden_controls.emplace_back(control);
        control->deactivate();
    }
}

void QR_system_tester::on_user_event(int event)
{
    switch (event) {
    case initialise: return start_test();
    case build_controls: return state == State::setting_up ? set_up_controls() : test_controls();
    case save: return scp_mg_analytics_question_recycler_save_data_to_xml(false);
    case get_words: {
        const std::optional<int> asked = words_asked();
        if (!asked) return inform("Error", "Number of words for QR system to return is no set properly");
        number_of_words_to_return = *asked;
        // A text without digits keeps the difficulty in force, where `start_test` falls back to 1.
        if (dropdown_cats_difficulty)
            categories_difficulty = chosen_number(dropdown_cats_difficulty->text).value_or(categories_difficulty);
        serve();
        scp_mg_analytics_question_recycler_update_category_difficulty_from_xml();
        // With 10 asked for and 7 returned the notice appears, and the 7 are still listed below.
        if (std::ssize(returned_words_array) < number_of_words_to_return)
            inform("Attention", fmt::format("QR scheduler could not return {} words because {} category does not have "
                                            "that many entries. All other valid scheduled words from that category "
                                            "have been returned though.",
                                            number_of_words_to_return, selected_category));
        return fill_words_list();
    }
    case select_word: return select(sl_words_list ? sl_words_list->element_clicked : "");
    case mark_right: return mark(true);
    case mark_wrong: return mark(false);
    case hide_or_show: return hide_or_show_controls();
    case open_settings:
        if (!exists<QR_tester_settings>()) create<QR_tester_settings>(screen_centre, depth + settings_depth);
        // This hides the controls, and the settings panel sends the matching `hide_or_show` when
        // it closes. The event is a plain toggle, so the two have to stay paired.
        return hide_or_show_controls();
    case leave:
        // The controls are instances of their own, not part of the panel's widgets, so each is
        // destroyed by hand. The list covers both stages, and references that are empty are passed
        // over.
        for (Object* control : std::initializer_list<Object*>{
                 btn_close.get(), btn_init.get(), btn_qr_settings.get(), btn_save.get(), btn_get_scheduled_words.get(),
                 btn_mark_word_correct.get(), btn_mark_word_wrong.get(), tb_number_of_words_to_return.get(),
                 dropdown_old_save.get(), dropdown_qr_module_number.get(), dropdown_cats_difficulty.get(),
                 sl_words_list.get()})
            if (control) control->destroy();
        destroy_all<QR_tester_settings>();
        destroy();
        restore_context_row();
        return;
    }
}

void QR_system_tester::on_back()
{
    // While the settings panel is up the controls are hidden, and the back key must not close the
    // tester underneath it.
    if (visible) user_event(leave);
}

void QR_system_tester::on_draw_interface()
{
    draw_rectangle({0, 0, 1280, 720}, colour::paper);
    const TextStyle caption{.size = 20, .halign = HAlign::left};
    if (state == State::setting_up) {
        draw_text(left_column - 130, 70, "Use old save file", caption);
        draw_text(left_column - 130, 180, "Select minigame DB file to use", caption);
    }
    draw_text(left_column - 130, 380, "Number of words to return", caption);
    draw_text(left_column - 130, 496, "Force category difficulty", caption);
    if (state != State::testing) return;
    // Pointers to the members, so each frame draws their current text without copying it first.
    const std::pair<const char*, const std::string*> details[] = {
        {"Category: ", &selected_category},
        {"Word: ", &selected_word},
        {"Word id: ", &selected_word_id},
        {"Word level: ", &selected_word_level},
        {"Last time served: ", &selected_word_date},
        {"Next time to be served: ", &selected_word_to_be_served},
    };
    // Six rows run from y = 150 to 370 in steps of 44, which leaves `row_y` at 414 for the clock
    // line.
    double row_y = details_top;
    for (const auto& [label, value] : details) {
        draw_text(details_x, row_y, std::string(label) + *value, caption);
        row_y += details_step;
    }
    draw_text(details_x, row_y, "Current date/time: " + date_time_text(unix_time()), caption);
}

void QR_tester_settings::on_create()
{
    Super::on_create();
    if (count<QR_tester_settings>() > 1) return destroy();
    widgets.add(
        createButtonTargeted(x + 280, y - 250, depth - 1, {this, leave}, {.sprite = spr::button_close, .scale = 0.7}));
    widgets.add(make_button(*this, {x - 150, y + 230}, "Move to included", move_to_included));
    widgets.add(make_button(*this, {x + 150, y + 230}, "Move to excluded", move_to_excluded));
    // The lists send `no_event`, because a click need not do anything at once: the move buttons
    // read `element_clicked` when pressed.
    sl_excluded_cats = make_list(*this, {x - 150, y - 180}, 260, 200, depth - 1, no_event);
    sl_included_cats = make_list(*this, {x + 150, y - 180}, 260, 200, depth - 1, no_event);
    refill();
    set_transition({.fade = true});
    open_window();
}

void QR_tester_settings::refill()
{
    // Both lists are rebuilt from the tester's module, which holds the only stored copy of the
    // choice. Without a tester they stay as they are.
    const auto tester = first<QR_system_tester>();
    if (!tester) return;
    scp_ui_list_reset_elements(*sl_excluded_cats, tester->question_module.list_excluded_categories);
    scp_ui_list_reset_elements(*sl_included_cats, scp_qr_tester_get_included_categories(*tester));
    sl_excluded_cats->user_event(ui_scrollable_list::build);
    sl_included_cats->user_event(ui_scrollable_list::build);
}

void QR_tester_settings::on_user_event(int event)
{
    const auto tester = first<QR_system_tester>();
    switch (event) {
    case move_to_excluded: {
        const std::string chosen = sl_included_cats->element_clicked;
        const std::vector<std::string> included =
            tester ? scp_qr_tester_get_included_categories(*tester) : std::vector<std::string>{};
        // Only a category that is included at this moment is moved, so pressing again for one
        // already moved adds no duplicate.
        if (!tester || std::ranges::find(included, chosen) == included.end())
            return log_info(fmt::format("Couldnt find {} in included categories list. Nothing was moved.", chosen));
        tester->question_module.list_excluded_categories.push_back(chosen);
        return refill();
    }
    case move_to_included: {
        const std::string chosen = sl_excluded_cats->element_clicked;
        std::vector<std::string>* excluded = tester ? &tester->question_module.list_excluded_categories : nullptr;
        // Without a tester `found` is a default iterator; the next test checks `excluded` first,
        // so it is never compared or used.
        const auto found = excluded ? std::ranges::find(*excluded, chosen) : decltype(excluded->begin()){};
        if (!excluded || found == excluded->end())
            return log_info(fmt::format("Couldnt find {} in excluded categories list. Nothing was moved.", chosen));
        excluded->erase(found);
        return refill();
    }
    case leave:
        // The two lists were not added to `widgets`, unlike the buttons, so they are destroyed
        // here by hand.
        destroy_instance(sl_excluded_cats);
        destroy_instance(sl_included_cats);
        close_window();
        // The delayed call is set on the tester and not on this panel, which is closing. It brings
        // back the controls hidden when the settings were opened.
        if (tester) tester->after(0.1s, [tester] { tester->user_event(QR_system_tester::hide_or_show); });
        return;
    default: return Super::on_user_event(event);
    }
}

void QR_tester_settings::on_back()
{
    user_event(leave);
}

void QR_tester_settings::on_draw_interface()
{
    draw_backdrop();
    // Coordinates below are relative to the panel, while the lists were created at absolute
    // places: the caption at -150 stands over the list made at `x - 150`.
    const Placed local(placement());
    draw_nine_slice(spr::panel, Rect::centred(0, 0, 640, 580));
    draw_text(-150, -230, "Excluded categories:", {.size = 20});
    draw_text(150, -230, "Included categories:", {.size = 20});
}

} // namespace wb
