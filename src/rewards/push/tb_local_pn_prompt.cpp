#include "rewards/push/tb_local_pn_prompt.hpp"

#include "data/localisation/localisation.hpp"
#include "rewards/push/_push_notific.hpp"
#include "ui/text_input/obj_kb_disp.hpp"

#include <array>

namespace wb {
namespace {

constexpr std::array<const char*, 3> questions{"pn_local_delay", "pn_local_title", "pn_local_message"};
constexpr int delay_digits = 6;

} // namespace

void tb_local_pn_prompt::ask()
{
    placeholder = localizedString(questions.at(prompt));
    number_only = prompt == 0;
    keyboard_kind = number_only ? KeyboardKind::digits : KeyboardKind::text;
    limit = number_only ? delay_digits : limit;
    can_space = !number_only;
    strict_mode = false;
    can_click = true;
    alarm[open_keyboard] = 1;
}

void tb_local_pn_prompt::on_activated()
{
    Super::on_activated();
    // The overlay over the keyboard asks the question itself.
    for (obj_kb_disp* overlay : all<obj_kb_disp>()) overlay->s_text = placeholder;
}

void tb_local_pn_prompt::on_return()
{
    // An empty answer is no answer: the question stays until something is typed.
    if (text.empty()) {
        alarm[open_keyboard] = 1;
        return;
    }
    if (const auto receiver = first<_push_notific>()) receiver->take_prompt_answer(prompt, text);
    destroy();
}

void tb_local_pn_prompt::on_keyboard_closed()
{
    // Put away without an answer: the test is called off.
    if (alive()) destroy();
}

} // namespace wb
