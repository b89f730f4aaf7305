#pragma once

#include "core/timers.hpp"
#include "learning/fwd.hpp"
#include "learning/question_recycler.hpp"
#include "runtime/object.hpp"
#include "server/replies/learning_replies.hpp"

namespace wb {

/// One minigame's data on its way to "setQRDataNew.php".
struct RecyclerUpload {
    int module = 0;
    int mg_index = 0;
    QueryFields form;
};

/// Does for the question recycler what must outlive a minigame window: it fetches and uploads the learner's records,
/// destroys a closing window once its uploads are answered, and keeps its state warm for a replay.
class _QR_system : public Kind<_QR_system>, public RecyclerReply, public RecyclerHolder {
public:
    using enum recycler_event::Event;
    enum Alarm { close_time_out = 0 };

    Ref<> mg_instance;       ///< The window being served.
    bool is_shutdown = true; ///< Until a window is prepared, and again when its closing uploads are all answered.
    bool qr_active = false;

    bool keepin_it_warm() const { return warm_minigame != 0; }

    /// Drops the state that was kept warm. Whoever changes a module file from outside a minigame calls this.
    void scp_qr_init_reset_qr_backup_vars();

    /// Stops sending the newest upload, because the file now holds something newer.
    void forget_upload();

private:
    friend class QuestionRecycler;

    void on_create() override;
    void on_user_event(int event) override;
    void on_alarm(int number) override;

    void begin_minigame(Object& window);
    void end_minigame(Object& window, int mg_index, const RecyclerState* to_keep);
    const RecyclerState* claim_warm_state(int mg_index);

    void fetch_for(int mg_index, int module);
    void send_fetch();
    void finish_fetch(bool is_answered);
    void cancel_fetch();

    void upload_from_play(const RecyclerUpload& upload);
    void make_pending(const RecyclerUpload& upload, Seconds first_check);
    void post_pending(Seconds delay, int then = no_event);
    void check_resend();
    void take_upload_answer(bool is_accepted);

    void queue_closing_uploads(const RecyclerUpload& upload, std::string progress);
    void send_close_queue();
    void count_close_answer();
    void release_window(Seconds delay);

    RecyclerState warm_state;
    int warm_minigame = 0;

    QueryFields request_data; ///< Of the pending fetch; empty without one.
    TimerGuid timeout_timer;
    DelayedCall fetch_retry;
    Ref<> fetch_receipt;

    int current_module = 0; ///< With `module_mg`: whose data the pending upload holds.
    int module_mg = 0;
    int upload_number = 0; ///< Tells the newest upload from those it replaced.

    std::optional<RecyclerUpload> closing_upload;
    std::string closing_progress;
    Ref<> closing_window;
    int callbacks = 0; ///< Closing answers still awaited.
};

} // namespace wb
