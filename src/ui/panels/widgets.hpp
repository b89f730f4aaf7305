#pragma once

#include "runtime/ref.hpp"

#include <vector>

namespace wb {

/// The instances that a screen, or one page of it, has made and must take away again:
/// `ok = widgets.add(createButtonTargeted(...));`.
class Widgets {
public:
    template <class T>
    Ref<T> add(Ref<T> widget)
    {
        std::erase_if(held, [](Ref<> old) { return !old; });
        held.push_back(widget);
        return widget;
    }

    /// Buttons shrink away and windows close; anything else goes at once.
    void dismiss();

    /// All go at once.
    void destroy();

    void set_visible(bool visible) const;
    bool empty() const { return held.empty(); }

private:
    std::vector<Ref<>> held;
};

} // namespace wb
