#pragma once

#include "platform/display.hpp"
#include "runtime/geometry.hpp"

#include <functional>
#include <map>

namespace wb {

/// A text that was drawn and where, so that the driver can read the screen.
struct Label {
    std::string text;
    Rect area;
};

/// The pixels behind a sprite. A frame reaches the graphics card when it is first drawn, and so do the smaller copies
/// that keep it smooth when it is drawn small, and the white copy for its silhouette.
class Picture {
public:
    using Source = std::function<std::optional<Bitmap>(int frame)>;

    explicit Picture(Source source) : source(std::move(source)) {}

    /// A surface, whose only frame is drawn on.
    Picture(int width, int height) : width(width), height(height) {}

    /// The copy of a frame that suits a magnification; null when it cannot be had.
    Texture* texture(int frame, double scale, bool white);

    /// A surface's own texture. Asking for it drops the copies, which are about to go stale.
    Texture* target();

    bool is_opaque_at(int frame, int x, int y);

    std::vector<Label> labels;

private:
    struct Copy {
        int frame = 0;
        int halvings = 0;
        bool white = false;

        auto operator<=>(const Copy&) const = default;
    };

    struct Mask {
        int width = 0;
        std::vector<bool> opaque;
    };

    Texture* find(Copy copy);
    std::unique_ptr<Texture> make_original(int frame);
    std::unique_ptr<Texture> derive(Copy copy);

    Source source;
    int width = 0;
    int height = 0;
    std::map<Copy, std::unique_ptr<Texture>> copies;
    std::map<int, Mask> masks;
};

} // namespace wb
