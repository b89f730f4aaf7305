#pragma once

#include "runtime/object.hpp"

#include <map>

namespace wb {

/// The running animations of all instances.
class Tweens {
public:
    struct Track {
        double* field = nullptr; ///< Null once a later tween has taken the field over.
        double start = 0;
    };

    struct Animation {
        InstanceId owner = noone;
        std::array<Track, 2> tracks;
        double end = 0;
        Seconds duration{};
        Seconds delay{};
        Ease ease = Ease::linear;
        Play play = Play::once;
        std::function<void()> on_end;
        std::int64_t born = 0;
        int frames_run = 0;
        bool has_start = false;
        bool moving = false;
        bool paused = false;
        bool ambient = false;
    };

    int add(InstanceId owner, double& field, double* second_field = nullptr);
    Animation* find(int id);
    void stop(int id) { animations.erase(id); }
    void stop_owner(InstanceId owner);
    void stop_field(const double& field);
    void finish(int id);
    void advance();

    int size() const { return static_cast<int>(animations.size()); }
    int count_of(InstanceId owner) const;

private:
    void begin_moving(Animation& animation);

    /// Tells whether it has reached its end.
    bool step(Animation& animation);

    std::map<int, Animation> animations;
    int next_id = 1;
};

} // namespace wb
