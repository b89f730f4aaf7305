#pragma once

#include "runtime/geometry.hpp"

#include <optional>
#include <string>
#include <vector>

namespace wb {

/// What a screen asks the keyboard for: the page it opens on.
enum class KeyboardKind {
    text,
    digits, ///< A pad of digits only.
    phone,  ///< The digits and "+".
    email,  ///< Letters with "@" and "." beside the space.
};

/// A key of the keyboard that a phone draws on its screen, where it stands in interface coordinates.
struct ScreenKey {
    enum class Role { character, shift, backspace, page, space, enter, hide };

    Role role;
    std::string label; ///< What a character key types, or the name of the page a page key turns to.
    Rect area;
};

/// The keys a phone draws across the foot of the screen while its keyboard is shown: the pages of letters, signs and
/// digits, shift, and which key the finger is on. Taps on it are turned into what the keyboard types.
class ScreenKeys {
public:
    enum class Page { letters, signs, digits, phone };
    enum class Shift { off, once, locked };

    /// The strip of the screen it covers, whatever the page.
    static Rect area();

    /// Opens on the first page of the kind, unshifted, or with `capital` shifted for the first letter.
    void open(KeyboardKind kind, bool capital = false);
    /// Shifts the letters for the next one, as at the start of a text, unless they are shifted already. A shift that
    /// came so goes at a tap on shift, as a phone's does.
    void capitalise_next();
    /// A letter came from elsewhere, such as a physical key: a shift for one letter ends with it.
    void letter_typed();

    Page page() const { return on_page; }
    Shift shift() const { return shifted; }
    /// The present page's keys, letters shifted as they would type.
    const std::vector<ScreenKey>& keys() const { return laid_out; }
    /// The key the finger is on, or null.
    const ScreenKey* held() const;

    /// The key under the point, or the nearest one to a point in the gap beside it; null elsewhere.
    const ScreenKey* key_at(Vec2 point) const;

    /// The finger came down on the key, or moved onto it; null leaves every key.
    void hold(const ScreenKey* key);
    /// Lifts the finger off the key. Shift (each tap turns it from off to one letter, to every letter, to off) and
    /// the page keys are done here; any other key is returned for the keyboard to do, and a shift for one letter
    /// ends with it.
    std::optional<ScreenKey> release(const ScreenKey* key);

private:
    void lay_out();

    KeyboardKind kind = KeyboardKind::text;
    Page on_page = Page::letters;
    Shift shifted = Shift::off;
    bool shifted_by_itself = false;
    std::vector<ScreenKey> laid_out;
    int held_index = -1;
};

} // namespace wb
