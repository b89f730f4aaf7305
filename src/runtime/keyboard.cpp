#include "runtime/keyboard.hpp"

#include "runtime/values.hpp"

namespace wb {

void Keyboard::show(bool multiline)
{
    shown = true;
    takes_line_breaks = multiline;
    changed = returned = closed = backed = false;
}

void Keyboard::hide()
{
    if (std::exchange(shown, false)) closed = true;
}

void Keyboard::type(std::string_view typed)
{
    if (!shown) return;
    std::u32string printable = to_utf32(typed);
    std::erase_if(printable, [this](char32_t c) { return c < ' ' && !(c == '\n' && takes_line_breaks); });
    text += to_utf8(printable);
    changed = changed || !printable.empty();
}

bool Keyboard::press(Key key)
{
    if (!shown) return false;
    if (key == Key::backspace && !text.empty()) {
        text = substring(text, 0, char_count(text) - 1);
        changed = true;
    }
    if (key == Key::enter) {
        type("\n");
        returned = true;
    }
    if (key != Key::back) return false;
    hide();
    backed = true;
    return true;
}

} // namespace wb
