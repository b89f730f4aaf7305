/*
 * Gives a request two ways to end, an answer or the timer; both raise the same event, which
 * destroys the request and then runs the handler.
 */
#include "speech/SpeechRequest.hpp"

namespace wb {

Ref<SpeechRequest> SpeechRequest::open(Seconds patience, Handler handler)
{
    const auto request = create<SpeechRequest>();
    request->handler = std::move(handler);
    request->after(patience, [request] {
        request->timed_out = true;
        request->user_event(answered);
    });
    return request;
}

void SpeechRequest::on_user_event(int event)
{
    if (event != answered) return;
    destroy();
    handler(*this);
}

} // namespace wb
