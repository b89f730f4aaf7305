#pragma once

#include "core/timers.hpp"
#include "learning/fwd.hpp"
#include "learning/question_recycler.hpp"
#include "runtime/object.hpp"
#include "runtime/services.hpp"
#include "server/replies/learning_replies.hpp"

#include <optional>

namespace wb {

/// One minigame's data on its way to "setQRDataNew.php".
struct RecyclerUpload {
    int module = 0;
    int mg_index = 0;
    QueryFields form;
};

/// Does for the question recycler what must outlive a minigame window: it fetches and uploads the learner's records,
/// destroys a closing window once its uploads are answered, and keeps its state warm for a replay. The newest upload
/// is sent until the server takes it (`take_upload_answer` is the one place that decides when).
class _QR_system : public Kind<_QR_system> {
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
    void finish_fetch(bool is_answered, ReplyValue server_copy = {});
    void cancel_fetch();

    void upload_from_play(const RecyclerUpload& upload);
    void make_pending(const RecyclerUpload& upload, Seconds first_check);
    void post_pending(Seconds delay, std::function<void()> then = {});
    void check_resend();
    void take_upload_answer(int number, const std::optional<RecyclerUploadAnswer>& answer);

    void queue_closing_uploads(const RecyclerUpload& upload, std::string progress);
    void send_close_queue();
    void count_close_answer();
    void release_window(Seconds delay);

    RecyclerState warm_state;
    int warm_minigame = 0;

    QueryFields request_data; ///< Of the pending fetch; empty without one.
    TimerGuid timeout_timer;
    DelayedCall fetch_retry;
    int fetch_number = 0; ///< Tells the answer to the pending fetch from a late one.

    QueryFields request_data_for_resend; ///< The pending upload's form; empty without one.
    DelayedCall resend_scheduler;        ///< The next check whether it must be sent again.
    bool waiting_for_upload = false;     ///< Until its first answer, which a fetch waits for.
    int refused_uploads = 0;             ///< In a row.
    int current_module = 0;              ///< With `module_mg`: whose data the pending upload holds.
    int module_mg = 0;
    int upload_number = 0; ///< Tells the newest upload from those it replaced.

    std::optional<RecyclerUpload> closing_upload;
    std::string closing_progress;
    Ref<> closing_window;
    int callbacks = 0; ///< Closing answers still awaited.
};

} // namespace wb
