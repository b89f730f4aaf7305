#pragma once

#include "learning/question_recycler.hpp"
#include "ui/panels/p_modal_gui.hpp"

#include <string>
#include <vector>

namespace wb {

class btn_parent;
class tb_numbers_only;
class ui_dropdown_list;
class ui_scrollable_list;

/// The developers' hand on the question recycler, over the learner's real files: it stands where a minigame would,
/// with its test number as the minigame's, asks for the words due now, shows each word's record and when it comes
/// back, marks words right or wrong, moves categories in and out of the excluded list, and saves. Cheat action 120.
class QR_system_tester : public Kind<QR_system_tester, p_modal_gui>, public QuestionRecycler {
public:
    enum Event {
        initialise = 2, ///< 0 opens and closes, as in every window.
        build_controls = 1,
        save = 3,
        get_words = 4,
        select_word = 5,
        mark_right = 6,
        mark_wrong = 7,
        hide_or_show = 8,
        open_settings = 11,
        leave = 15,
    };

    enum class State : int { setting_up = 0, testing = 1 };

    State state = State::setting_up;
    bool use_server = false;
    bool qr_test_mode = false;
    int number_of_words_to_return = 1;
    int categories_difficulty = 1;
    WordRecords returned_words_array;

    std::string selected_word_data_string;
    std::string selected_word_id;
    std::string selected_word;
    std::string selected_word_level;
    std::string selected_word_date;
    std::string selected_word_to_be_served;
    std::string selected_category;
    std::string p_data_file;

    Ref<btn_parent> btn_close, btn_init, btn_qr_settings, btn_save, btn_get_scheduled_words, btn_mark_word_correct,
        btn_mark_word_wrong;
    Ref<ui_dropdown_list> dropdown_old_save, dropdown_qr_module_number, dropdown_cats_difficulty;
    Ref<tb_numbers_only> tb_number_of_words_to_return;
    Ref<ui_scrollable_list> sl_words_list;

    /// The details of a served record, as the panel shows them; all empty for "".
    void select(const std::string& record_text);

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;
    void on_back() override;
    void on_draw_interface() override;

    void set_up_controls();
    void test_controls();
    void start_test();
    void serve();
    void mark(bool right);
    void fill_words_list();
    std::optional<int> words_asked() const;
    void hide_or_show_controls();

    std::vector<Target> hidden_controls;
};

/// The tester's list of excluded and included categories of the running test.
class QR_tester_settings : public Kind<QR_tester_settings, p_modal_gui> {
public:
    enum Event { move_to_excluded = 9, move_to_included = 10, leave = 15 };

    Ref<ui_scrollable_list> sl_excluded_cats, sl_included_cats;

private:
    void on_create() override;
    void on_user_event(int event) override;
    void on_back() override;
    void on_draw_interface() override;

    void refill();
};

/// The question modules there are content for, in order.
std::vector<int> scp_generate_array_with_mg_db_numbers();

/// "none", then each test number once for every module it has a test-state file of.
std::vector<std::string> scp_qr_tester_get_old_save_files_list();

/// The first module with a test-state file of that test number; -1 for none.
int scp_qr_tester_get_db_index_from_save_file_name(int test);

/// The categories of the tester's module that its excluded list does not name exactly.
std::vector<std::string> scp_qr_tester_get_included_categories(const QR_system_tester& tester);

/// When a record of that level and stamp comes back: its level's wait after the stamp, or "word learned" from 8 on.
std::string next_time_to_be_served(int level, std::int64_t stamp);

} // namespace wb
