#pragma once

#include "learning/module_file.hpp"
#include "learning/question_module.hpp"
#include "runtime/ref.hpp"

#include <map>

namespace wb {

class ReplyValue;

/// Everything the recycler loads. A closing window can hand it to `_QR_system` for the replay that follows.
struct RecyclerState {
    QuestionModule question_module;
    ModuleFile module_file;

    WordRecords arr_qr_data;              ///< The minigame's own records: those of persistent categories.
    WordRecords arr_qr_shared_data;       ///< Those that all minigames of the module share.
    std::vector<std::string> arr_qr_cats; ///< The pool: the categories being practised.
    std::vector<std::string> arr_qr_learned_cats;
    std::vector<std::string> arr_qr_shared_learned_cats; ///< Only kept to be saved again.

    int cats_difficulty = 1; ///< The CEFR level, 1 to 6.
    int cats_sub_diff = 1;
    int max_level_for_words = 0;          ///< A word of this level is learned.
    double qr_progression_threshold = 10; ///< In percent.

    bool challenge_mode = false; ///< Nothing is left to learn: questions come at random and nothing is saved.
    bool played_offline = false;
    bool is_loaded = false;

    WordRecords scheduled_words_list; ///< The last serving, all of one category.

    LevelStep current_step() const { return {cats_difficulty, cats_sub_diff}; }
};

/// One turn of a conversation: "NPC", "A" to "D" and "Correct".
using FieldGroup = std::map<std::string, std::string>;

struct RecyclerLoad {
    bool local_only = false;  ///< Never asks the server.
    bool ignore_warm = false; ///< Loads even when a kept state was taken over.
    bool notify = true;       ///< Arms the window's alarm after a local load.
};

/// Spaced repetition for a minigame window, which inherits it. The window
/// 1. sets `mg_index` and `qr_module_number`, prepares, and loads;
/// 2. on its alarm `questions_ready_alarm` asks for questions and reads their content;
/// 3. reports right and wrong answers;
/// 4. saves with `close` and runs `_QR_system::close_minigame`, which destroys the window when the uploads are done.
class QuestionRecycler : public RecyclerState {
public:
    static constexpr int questions_ready_alarm = 11;

    virtual ~QuestionRecycler() = default;

    int mg_index = 0;
    int qr_module_number = 0;
    bool keep_qr_warm = false;                  ///< Set by "play again", and passed to the closing save.
    bool qr_infinite_loop_shut_down_QR = false; ///< The window loaded too often and was destroyed.

    double current_sublevel_completion_progress = 0; ///< All three in percent.
    double current_level_completion_progress = 0;
    double mg_completion_progress = 0;

    /// Opens the module and the learner's file, or takes the state that this minigame left warm. `window` is `*this`.
    void scp_prepare_mg_for_question_recycler(Object& window);
    void scp_mg_analytics_question_recycler_load_data(const RecyclerLoad& how = {});
    void scp_mg_analytics_question_recycler_save_data_to_xml(bool close, bool keep_warm = false);

    /// Fills `scheduled_words_list` with at most `n` words: due ones, then those being learned, then learned ones.
    void scp_mg_analytics_question_recycler_get_questions_scheduled_for_now(int n);

    /// The fields of a question, in the order asked; "0" for a missing one. A field may be a path, such as "Q1.Answer".
    /// Nothing when the question or all of the fields are missing.
    std::optional<std::vector<std::string>>
    scp_mg_analytics_question_recycler_read_record_meta_data(int id, const std::vector<std::string>& fields) const;

    /// The same for fields that are groups; a missing one is empty.
    std::optional<std::vector<FieldGroup>> read_record_groups(int id, const std::vector<std::string>& fields) const;

    /// These change the records in memory only.
    void scp_mg_analytics_question_recycler_answer_correct(int id);
    void scp_mg_analytics_question_recycler_answer_wrong(int id);

    /// The learner's record of a question, or null. It is valid until the next serving or load.
    WordRecord* scp_mg_analytics_question_recycler_get_question_data_by_id(int id);
    bool scp_mg_analytics_question_recycler_should_question_appear(const WordRecord& record) const;

    /// The path of the category that holds the question; "" when none does.
    std::string scp_mg_analytics_question_recycler_get_category_name_by_question_id(int id) const;
    std::string scp_get_human_friendly_category_name(std::string_view path) const;

    /// Works out the three percentages and writes them to the player's save. Every save does so too.
    void scp_calculate_qr_progressions();

    /// Takes the level step from the learner's file, moving past steps that this minigame leaves out.
    void scp_mg_analytics_question_recycler_update_category_difficulty_from_xml();

    /// Drops the minigame's own records of the learned categories.
    void scp_mg_analytics_question_recycler_clear_word_data_for_learned_categories();

    /// For `_QR_system`: loads from the reply of "getQRDataNew.php", or from the file when that is of no use.
    void take_server_copy(const ReplyValue& reply);

private:
    enum class Standing { due, waiting, learned };

    // recycler_session.cpp
    void give_up_loading();
    void load_from_file();
    void adopt(const StoredLearning& learning, int lowest_level);
    void announce_questions();
    void store_and_upload(bool close);
    StoredLearning as_stored() const;
    void set_step(LevelStep step);

    // recycler_serving.cpp
    Standing standing_of(const WordRecord& record) const;
    const Category* choose_category() const;
    const Category* find_or_make_work();
    WordRecords serve_from(const Category& category) const;
    WordRecords serve_at_random() const;

    // recycler_pool.cpp
    void scp_mg_analytics_question_recycler_add_new_categories_to_pool();
    void scp_mg_analytics_question_recycler_mark_current_categories_as_learned();
    void scp_mg_analytics_question_recycler_validate_and_generate_data_if_needed();
    void scp_mg_analytics_question_recycler_validate_existing_data();
    bool reach_open_step();
    void step_level();
    bool add_missing_records();
    WordRecord new_record(const Category& category, int id) const;

    Ref<> host;
    int qr_infinite_loop_protection = 0;
    bool took_warm_state = false;
    bool has_unsaved_answers = false;
};

/// A copy of the last serving, until its minigame closes.
WordRecords& QR_scheduler_list();

/// True, with a line in the log, while no minigame uses the recycler. Serving, reading and answering then do nothing.
bool is_QRShutdown(std::string_view caller);

/// The CEFR level of the learner's latest placement; 0 without one.
int scp_get_latest_eval_difficulty();

} // namespace wb
