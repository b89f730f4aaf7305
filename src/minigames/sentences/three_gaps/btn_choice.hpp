#pragma once

#include "ui/buttons/btn_parent.hpp"

namespace wb {

class gui_mg_10;

/// A word chip of the three-gap game. A tap reads its word aloud in English and offers it for the gap that is next;
/// once its word has filled a gap rightly it turns grey and takes no more taps.
class btn_choice : public Kind<btn_choice, btn_parent> {
public:
    enum class Picker { player = 1, opponent = 2 };

    Ref<gui_mg_10> game;
    Picker picker = Picker::player;
    bool picked = false;
    bool disable = false;

    /// Takes no taps until `unlock` or the given time has passed.
    void unlock_after(Seconds delay);
    void lock_now();

private:
    void on_create() override;
    void on_step() override;
    void on_release() override;
    void on_dispatch() override;
};

} // namespace wb
