#include "platform/display.hpp"
#include "platform/errands.hpp"
#include "platform/sdl_input.hpp"

#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wb {
namespace {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "vertices are handed to SDL as they are");

class SdlTexture : public Texture {
public:
    explicit SdlTexture(SDL_Texture* handle) : handle(handle, SDL_DestroyTexture) {}

    static SDL_Texture* of(Texture* texture)
    {
        return texture ? static_cast<SdlTexture*>(texture)->handle.get() : nullptr;
    }

    /// Smooths it as it is drawn, or takes each pixel as it is. SDL changes it at once, for draws that it still holds
    /// too, so those are drawn first.
    static void smooth(SDL_Renderer* renderer, Texture* texture, bool smoothly)
    {
        auto& own = *static_cast<SdlTexture*>(texture);
        if (own.smoothed == smoothly) return;
        SDL_RenderFlush(renderer);
        SDL_SetTextureScaleMode(own.handle.get(), smoothly ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        own.smoothed = smoothly;
    }

private:
    std::unique_ptr<SDL_Texture, decltype(&SDL_DestroyTexture)> handle;
    bool smoothed = true; ///< As the hint has every texture made.
};

/// Whether each of the texture's pixels lands on one of the target's, as the corners place it: moved by whole pixels,
/// neither scaled, turned nor mirrored. Smoothing would then change nothing, and a card that draws in memory takes
/// about a third less time without it.
bool lands_pixel_for_pixel(std::span<const Vertex> corners, int width, int height)
{
    constexpr float tolerance = 1e-3F;
    if (corners.empty()) return false;
    const auto shift = [&](const Vertex& corner) {
        return std::pair(corner.x - corner.u * static_cast<float>(width),
                         corner.y - corner.v * static_cast<float>(height));
    };
    const auto [across, down] = shift(corners.front());
    if (std::abs(across - std::round(across)) > tolerance || std::abs(down - std::round(down)) > tolerance)
        return false;
    return std::ranges::all_of(corners, [&](const Vertex& corner) {
        const auto [x, y] = shift(corner);
        return std::abs(x - across) <= tolerance && std::abs(y - down) <= tolerance;
    });
}

/// The factors are those for premultiplied colours.
SDL_BlendMode sdl_blend(BlendMode mode)
{
    const auto weigh = [](SDL_BlendFactor drawn, SDL_BlendFactor there) {
        return SDL_ComposeCustomBlendMode(drawn, there, SDL_BLENDOPERATION_ADD, drawn, there, SDL_BLENDOPERATION_ADD);
    };
    switch (mode) {
    case BlendMode::add: return weigh(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE);
    case BlendMode::erase: return weigh(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    case BlendMode::keep_alpha: return weigh(SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    default: return weigh(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
}

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what + ": " + SDL_GetError());
}

/// A card that draws in memory splits each frame into tiles among its threads, by default one for each core the game
/// may use. Beside other busy programs, each of those threads waits its turn in every frame, and the frame waits for
/// the last; with more of them, the threads that run take over the tiles of those that wait. So it is on a quiet
/// machine too, where the game's own thread and its decoders share the cores: on two cores, a menu's first frame came
/// in about 15 ms with 16 threads, against 18 to 21 with 4 and 17 to 20 with 8. Each frame wakes them all, though,
/// which a town at rest pays for (about 0.3 % of a core more on two cores than with 4): beyond 16 they cost more than
/// they save. The user's own choice stays.
void share_drawing_among_more_threads()
{
    constexpr const char* threads = "LP_NUM_THREADS";
    constexpr int most_threads = 16;
    if (std::getenv(threads)) return;
    const int cores = std::max(usable_cores(), 1);
    ::setenv(threads, std::to_string(std::max(cores, std::min(8 * cores, most_threads))).c_str(), 0);
}

struct VideoSystem {
    explicit VideoSystem(bool offscreen)
    {
        share_drawing_among_more_threads();
        if (offscreen) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("No display could be opened");
    }
    VideoSystem(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// Puts a part of what was drawn on the window's screen without swapping its buffers, so that the drawing buffer keeps
/// the whole picture and the next frame needs to draw only what changed. X11 drivers that draw in memory, and many
/// others, offer this; elsewhere the whole picture is drawn and swapped in every frame.
class PartialShow {
public:
    PartialShow() = default;
    PartialShow(SDL_Window* window, SDL_Renderer* renderer)
    {
        SDL_RendererInfo info{};
        const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver != "x11" || SDL_GetRendererInfo(renderer, &info) != 0 || info.name != std::string_view("opengl"))
            return;
        if (SDL_GL_GetCurrentWindow() != window) return;
        const auto find = [](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(SDL_GL_GetProcAddress(name));
            return function != nullptr;
        };
        using Query = void* (*)();
        using QueryContext = int (*)(void*, void*, int, int*);
        using Extensions = const char* (*)(void*, int);
        Query current_context = nullptr;
        QueryContext query_context = nullptr;
        Extensions extensions = nullptr;
        if (!find(current_display, "glXGetCurrentDisplay") || !find(current_drawable, "glXGetCurrentDrawable") ||
            !find(current_context, "glXGetCurrentContext") || !find(query_context, "glXQueryContext") ||
            !find(extensions, "glXQueryExtensionsString"))
            return;
        void* const display = current_display();
        void* const context = current_context();
        constexpr int screen_attribute = 0x800C;
        int screen = 0;
        if (!display || !context || query_context(display, context, screen_attribute, &screen) != 0) return;
        const char* const offered = extensions(display, screen);
        if (!offered || !has_word(offered, "GLX_MESA_copy_sub_buffer")) return;
        find(copy, "glXCopySubBufferMESA");
    }

    bool works() const { return copy != nullptr; }

    /// The boxes are in pixels of the window, from its top-left corner.
    void show(std::span<const SDL_Rect> boxes, int window_height) const
    {
        void* const display = current_display();
        const unsigned long drawable = current_drawable();
        for (const SDL_Rect& box : boxes) copy(display, drawable, box.x, window_height - box.y - box.h, box.w, box.h);
    }

private:
    static bool has_word(std::string_view words, std::string_view word)
    {
        for (std::size_t at = words.find(word); at != std::string_view::npos; at = words.find(word, at + 1)) {
            const std::size_t end = at + word.size();
            if ((at == 0 || words[at - 1] == ' ') && (end == words.size() || words[end] == ' ')) return true;
        }
        return false;
    }

    void* (*current_display)() = nullptr;
    unsigned long (*current_drawable)() = nullptr;
    void (*copy)(void*, unsigned long, int, int, int, int) = nullptr;
};

/// The pictures on a card that draws in memory come and go by the megabyte. Left to itself, the allocator soon keeps
/// such blocks among the small ones once one is freed, and the process then grows with every game opened and left.
constexpr int least_block_given_back = 512 * 1024;

class SdlDisplay : public Display {
public:
    explicit SdlDisplay(const WindowOptions& options)
        : video(options.offscreen), shows_as_drawn(options.offscreen && !options.swaps),
          proportions(static_cast<double>(options.width) / options.height)
    {
        mallopt(M_MMAP_THRESHOLD, least_block_given_back);
        // SDL falls back to drawing into the void, where nobody could see or close the game.
        const std::string_view driver = SDL_GetCurrentVideoDriver();
        if ((driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER))
            throw std::runtime_error("No display could be opened: the game needs an X11 or Wayland desktop");

        const auto [width, height] = options.window.value_or(std::pair(options.width, options.height));
        window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                      height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window) fail("No window could be opened");
        SDL_SetWindowMinimumSize(window.get(), options.width / 4, options.height / 4);
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
        if (!renderer) fail("The game needs OpenGL");
        partial = PartialShow(window.get(), renderer.get());
        SDL_StopTextInput();
    }

    std::unique_ptr<Texture> make_texture(const Bitmap& bitmap) override
    {
        auto texture = make(SDL_TEXTUREACCESS_STATIC, bitmap.width, bitmap.height);
        if (texture) SDL_UpdateTexture(SdlTexture::of(texture.get()), nullptr, bitmap.pixels.data(), bitmap.width * 4);
        return texture;
    }

    std::unique_ptr<Texture> make_target(int width, int height) override
    {
        return make(SDL_TEXTUREACCESS_TARGET, width, height);
    }

    std::unique_ptr<Texture> make_blank_texture(int width, int height) override
    {
        return make(SDL_TEXTUREACCESS_STATIC, width, height);
    }

    void fill_rows(Texture& texture, const Bitmap& bitmap, int first_row, int rows) override
    {
        const SDL_Rect band{0, first_row, bitmap.width, rows};
        SDL_UpdateTexture(SdlTexture::of(&texture), &band,
                          bitmap.pixels.data() + static_cast<std::size_t>(first_row) * bitmap.width, bitmap.width * 4);
        texture.version = ++last_version;
    }

    int picture_width() override
    {
        const auto [width, height] = output_size();
        return fit_picture(width, height).width;
    }

    int begin_frame() override
    {
        start_frame(false);
        begun_whole();
        return picture.width;
    }

    bool begin_frame_over(std::span<const PixelBox> changed) override
    {
        const auto [width, height] = output_size();
        if (!held || *held != fit_picture(width, height) || must_redraw) return false;
        set_target(nullptr);
        changed_boxes.clear();
        for (const PixelBox& box : changed) {
            const int x = std::max(box.x, 0);
            const int y = std::max(box.y, 0);
            const SDL_Rect area{x, y, std::min(box.x + box.width, picture.width) - x,
                                std::min(box.y + box.height, picture.height) - y};
            if (area.w > 0 && area.h > 0)
                changed_boxes.push_back({picture.x + area.x, picture.y + area.y, area.w, area.h});
        }
        is_whole = false;
        held = shows_as_drawn ? held : std::nullopt;
        return true;
    }

    void begin_frame_with(Texture* texture) override
    {
        // Clearing the whole window costs a card that draws in memory a good part of what the copy costs.
        start_frame(true);
        begun_whole();
        const SDL_Rect whole{0, 0, picture.width, picture.height};
        SDL_Texture* handle = SdlTexture::of(texture);
        SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
        SdlTexture::smooth(renderer.get(), texture, false);
        SDL_RenderCopy(renderer.get(), handle, &whole, &whole);
    }

    void present() override
    {
        const std::pair<int, int> size = output_size();
        // Drivers may learn of the window's new size only as they swap its buffers, and the frame drawn before that
        // may have been drawn at the old size: it is swapped, and the next is drawn whole.
        const bool resized = size != shown_size;
        if (!partial.works() || resized) {
            SDL_RenderPresent(renderer.get());
        } else {
            SDL_RenderFlush(renderer.get());
            const SDL_Rect whole{0, 0, size.first, size.second};
            partial.show(is_whole ? std::span(&whole, 1) : std::span<const SDL_Rect>(changed_boxes), size.second);
        }
        // After a swap the drawing buffer holds nothing certain.
        if (partial.works() && !resized) held = picture;
        if (resized) held.reset();
        shown_size = size;
        must_redraw = resized;
    }

    bool lost_picture() override
    {
        must_redraw = input.take_exposure() || must_redraw;
        return must_redraw;
    }

    void set_target(Texture* target) override
    {
        this->target = target;
        SDL_SetRenderTarget(renderer.get(), SdlTexture::of(target));
        const SDL_Rect viewport{picture.x, picture.y, picture.width, picture.height};
        if (!target) SDL_RenderSetViewport(renderer.get(), &viewport);
        set_clip(std::nullopt);
    }

    void clear_target() override
    {
        mark_drawn();
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 0);
        SDL_RenderClear(renderer.get());
    }

    void set_clip(std::optional<PixelBox> clip) override
    {
        const SDL_Rect box = clip ? SDL_Rect{clip->x, clip->y, clip->width, clip->height} : SDL_Rect{};
        SDL_RenderSetClipRect(renderer.get(), clip ? &box : nullptr);
    }

    void draw_triangles(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                        BlendMode blend) override
    {
        mark_drawn();
        if (texture) {
            int width = 0;
            int height = 0;
            SDL_QueryTexture(SdlTexture::of(texture), nullptr, nullptr, &width, &height);
            SdlTexture::smooth(renderer.get(), texture, !lands_pixel_for_pixel(vertices, width, height));
            SDL_SetTextureBlendMode(SdlTexture::of(texture), sdl_blend(blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer.get(), sdl_blend(blend));
        }
        SDL_RenderGeometry(renderer.get(), SdlTexture::of(texture),
                           reinterpret_cast<const SDL_Vertex*>(vertices.data()), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }

    bool fills_window() override
    {
        const auto [width, height] = output_size();
        const PixelBox box = fit_picture(width, height);
        return box.width == width && box.height == height;
    }

    Bitmap read_picture() override
    {
        Bitmap bitmap(picture.width, picture.height);
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), bitmap.width * 4);
        return bitmap;
    }

    void finish() override
    {
        // SDL has no call for this, but reading a pixel back has to wait for all drawing.
        const SDL_Rect corner{0, 0, 1, 1};
        std::uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer.get(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    }

    std::vector<InputEvent> poll_events() override
    {
        const auto [width, height] = window_size();
        return input.poll(fit_picture(width, height), width, height);
    }

    bool wait_for_events(std::chrono::steady_clock::time_point until) override
    {
        // Leaves the event in the queue, for the poll.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return SDL_PollEvent(nullptr) == 1;
        return SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())) == 1;
    }

    void set_text_input(bool on) override
    {
        if (on == (SDL_IsTextInputActive() == SDL_TRUE)) return;
        on ? SDL_StartTextInput() : SDL_StopTextInput();
    }

    void warp_pointer(double x, double y) override
    {
        const auto [width, height] = window_size();
        const PixelBox box = fit_picture(width, height);
        SDL_WarpMouseInWindow(window.get(), box.x + static_cast<int>(x * box.width),
                              box.y + static_cast<int>(y * box.height));
    }

    void set_fullscreen(bool on) override
    {
        SDL_SetWindowFullscreen(window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }

private:
    /// Marks a frame begun that draws the whole window: until it is presented, the screen shows another.
    void begun_whole()
    {
        is_whole = true;
        held = shows_as_drawn ? std::optional(picture) : std::nullopt;
    }

    /// Aims at the window, whose picture may have a new size, and blacks it out. A picture that is about to be covered
    /// whole is left as it is when no bars lie beside it.
    void start_frame(bool covered)
    {
        const auto [width, height] = output_size();
        picture = fit_picture(width, height);
        set_target(nullptr);
        if (covered && picture.width == width && picture.height == height) return;
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
    }

    std::unique_ptr<Texture> make(SDL_TextureAccess access, int width, int height)
    {
        SDL_Texture* handle = SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, access, width, height);
        if (!handle) return nullptr;
        auto texture = std::make_unique<SdlTexture>(handle);
        texture->version = ++last_version;
        return texture;
    }

    void mark_drawn()
    {
        if (target) target->version = ++last_version;
    }

    /// The window's own, in pixels. The renderer would tell the size of the texture it draws on, when it draws on one.
    std::pair<int, int> output_size() const
    {
        std::pair<int, int> size;
        SDL_GetWindowSizeInPixels(window.get(), &size.first, &size.second);
        return size;
    }

    std::pair<int, int> window_size() const
    {
        std::pair<int, int> size;
        SDL_GetWindowSize(window.get(), &size.first, &size.second);
        return size;
    }

    PixelBox fit_picture(int width, int height) const
    {
        const int picture_width = std::max(1, std::min(width, static_cast<int>(height * proportions + 0.5)));
        const int picture_height = std::max(1, static_cast<int>(picture_width / proportions + 0.5));
        return {(width - picture_width) / 2, (height - picture_height) / 2, picture_width, picture_height};
    }

    VideoSystem video;
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer{nullptr, SDL_DestroyRenderer};
    SdlInput input;
    PartialShow partial;
    /// A window drawn off the screen shows what its buffer holds, and presenting leaves that as it is.
    bool shows_as_drawn;
    /// The picture's place in the window when the drawing buffer holds the last frame whole, as the screen shows it.
    std::optional<PixelBox> held;
    bool is_whole = true;                ///< The frame being drawn covers the window.
    std::vector<SDL_Rect> changed_boxes; ///< Where the frame being drawn differs from the last, in window pixels.
    std::pair<int, int> shown_size;      ///< Of the window, in pixels, when it last presented a frame.
    bool must_redraw = false;            ///< Whether the next frame has to be drawn and shown whole.
    double proportions;
    PixelBox picture;
    Texture* target = nullptr;
    std::uint64_t last_version = 0;
};

} // namespace

std::unique_ptr<Display> open_display(const WindowOptions& options)
{
    return std::make_unique<SdlDisplay>(options);
}

void show_fatal_error(const std::string& message)
{
    std::cerr << message << '\n';
    if (!::isatty(STDERR_FILENO))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Wordborough", message.c_str(), nullptr);
}

} // namespace wb
