/*
 * Starts the listening model and puts its state into words for the learner. prepare_the_ear
 * chooses a model and sets it going; the other functions read its status and make a yes or no, a
 * settings line or a dialog of it. Each of them copes with a platform that has no model and then
 * does nothing or says nothing.
 */
#include "speech/ear.hpp"

#include "core/options.hpp"
#include "data/localisation/localisation.hpp"
#include "platform/speech/neural/ear_model.hpp"
#include "runtime/object.hpp"
#include "runtime/state.hpp"
#include "runtime/values.hpp"
#include "speech/engines.hpp"
#include "ui/dialogs/confirm_request.hpp"
#include "ui/fwd.hpp"

#include <fmt/core.h>

namespace wb {
namespace {

constexpr double bytes_per_megabyte = 1e6;

EarModel* ear_model()
{
    // speech_engines dereferences platform().speech, so the pointer has to be checked first.
    return platform().speech ? speech_engines().ear_model.get() : nullptr;
}

// Counts only a model that could not be had for want of a connection; other reasons are told as
// unusable.
bool offline(const EarModel::Status& status)
{
    return status.state == EarModel::State::unavailable &&
           (status.why == Fetched::offline || status.why == Fetched::unreachable);
}

struct EarNews {
    bool told_offline = false;
};

} // namespace

void prepare_the_ear()
{
    EarModel* model = ear_model();
    if (!model) return;
    // A model named on the command line wins over the one in the options.
    model->choose(!launch_options().speech_model.empty() ? launch_options().speech_model : options().speech_model);
    model->prepare();
}

bool ear_getting_ready()
{
    const EarModel* model = ear_model();
    if (!model) return false;
    const EarModel::State state = model->status().state;
    return state == EarModel::State::fetching || state == EarModel::State::loading;
}

std::string ear_status_line()
{
    const EarModel* model = ear_model();
    if (!model) return "";
    // One copy of the status serves the whole line, so the state and the progress belong to the
    // same moment.
    const EarModel::Status status = model->status();
    switch (status.state) {
    case EarModel::State::fetching:
        // With 12,000,000 of 40,000,000 bytes received, the line says "12 / 40 MB".
        return replace_all(localizedString("ear_model_fetching"), "&&var&&",
                           fmt::format("{:.0f} / {:.0f} MB", status.progress.received / bytes_per_megabyte,
                                       status.progress.total / bytes_per_megabyte));
    case EarModel::State::loading: return localizedString("ear_model_loading");
    case EarModel::State::unavailable:
        // When the choice is to have no model, its absence is no news.
        if (status.model == no_ear_model) return "";
        return localizedString(offline(status) ? "ear_model_offline" : "ear_model_unusable");
    case EarModel::State::unprepared:
    case EarModel::State::ready: return "";
    }
    return "";
}

void tell_once_if_the_ear_is_offline()
{
    const EarModel* model = ear_model();
    // The exchange stands last, so the flag is used up only when the model really is offline and
    // not by earlier calls.
    if (!model || !offline(model->status()) || std::exchange(state<EarNews>().told_offline, true)) return;
    if (!exists<p_gui_user_confirm>())
        scpGetUserConfirm({.title = "warning", .body = "ear_model_offline", .isAcknowledge = true});
}

} // namespace wb
