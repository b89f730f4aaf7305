/*
 * Drives a game frame by frame and checks which handlers run, in what order, and what instances,
 * alarms, delayed calls and input look like afterwards. Probes write a line into a diary held in
 * the game's own state. A test makes probes, advances the driver, then takes the diary, which also
 * empties it, so an expectation covers the frames since the last take. Actions stored in a probe
 * run inside its handlers, which lets a test create, destroy or change instances in the middle of
 * a frame.
 */
#include "runtime/engine/game.hpp"
#include "runtime/input.hpp"
#include "runtime/keyboard.hpp"
#include "runtime/state.hpp"
#include "support/stage.hpp"

#include <gmock/gmock.h>

namespace wb {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct Diary {
    std::vector<std::string> lines;
};

// Moves the lines out and leaves the diary empty. It reads the state of the current game, which
// with two drivers alive is the one stepped last.
std::vector<std::string> take_diary()
{
    return std::exchange(state<Diary>().lines, {});
}

/// Writes the handlers it is asked to watch into the diary, and does what the test has put in `on`.
class Probe : public Kind<Probe> {
public:
    std::string name;
    // A handler is watched when its key is present. An empty function means that it is recorded
    // and does nothing more.
    std::map<std::string, std::function<void()>> on;

protected:
    // The line goes in before the action runs, so whatever the action causes is listed after it:
    // "a step", then "a destroy". A handler without a key leaves no trace.
    void note(const std::string& handler)
    {
        const auto action = on.find(handler);
        if (action == on.end()) return;
        state<Diary>().lines.push_back(name + handler);
        if (action->second) action->second();
    }

    void on_destroy() override { note("destroy"); }
    void on_user_event(int) override { note("event"); }
    void on_async() override { note("async"); }
    void on_begin_step() override { note("begin"); }
    void on_alarm(int) override { note("alarm"); }
    void on_press() override { note("press"); }
    void on_release() override { note("release"); }
    void on_enter() override { note("enter"); }
    void on_leave() override { note("leave"); }
    void on_global_press() override { note("global"); }
    void on_key_press(Key) override { note("key"); }
    void on_step() override { note("step"); }
    void on_draw_town() override { note("town"); }
    void on_draw_interface() override { note("interface"); }
    void on_room_end() override { note("room_end"); }
    void on_animation_end() override { note("end"); }
};

// Adds no handler of its own, so whatever it runs comes from Probe.
class ChildProbe : public Kind<ChildProbe, Probe> {};

/// Draws only what every object draws.
class PlainObject : public Kind<PlainObject> {
    void on_step() override {}
};

// Overrides one of the two drawing handlers, and in a private section, so the type checks must
// tell them apart without access to the member.
class OwnInterface : public Kind<OwnInterface> {
    void on_draw_interface() override {}
};

// Declared but never defined here: naming it in create compiles, and the failure appears at run
// time as a fault.
class NeverWritten;

class Runtime : public testing::Test {
protected:
    // The position and hit size let a press at (100, 100) land on the probe. Indexing `on` inserts
    // an empty function, which is enough to watch a handler. Assigning to `on` later also starts
    // watching it, even if it was not listed in `watched`.
    template <class T = Probe>
    Ref<T> probe(const std::string& name, std::initializer_list<const char*> watched, int depth = 0)
    {
        const auto made = create<T>(100, 100, depth);
        made->name = name;
        made->hit_size = {40, 40};
        for (const char* handler : watched) made->on[handler];
        return made;
    }

    Driver drive{empty_stage()};
};

TEST_F(Runtime, AFrameRunsItsPhasesInOrder)
{
    const auto a = probe("", {"async", "event", "begin", "alarm", "press", "global", "step", "town", "interface"});
    // An alarm of 1 and a delay of one frame both fall due in the next frame. drive.press runs
    // that frame itself, so no step follows.
    a->alarm[3] = 1;
    a->event_after(Frames{1}, 0);
    drive.press({100, 100});
    EXPECT_THAT(take_diary(),
                ElementsAre("async", "event", "begin", "alarm", "press", "global", "step", "town", "interface"));
    EXPECT_EQ(a->alarm[3], alarm_off);
}

TEST_F(Runtime, StepsGoByAgeAndDrawingByDepth)
{
    // The greater depth is drawn first, so 5 comes before -5, while steps keep the order of
    // creation. An invisible instance still steps.
    probe("front ", {"step", "interface"}, -5);
    probe("back ", {"step", "interface"}, 5);
    probe("hidden ", {"step", "interface"})->visible = false;
    drive.step();
    EXPECT_THAT(take_diary(),
                ElementsAre("front step", "back step", "hidden step", "back interface", "front interface"));
}

TEST(Types, KnowWhichDrawHandlersAreThoseEveryObjectHas)
{
    // A missing registration ends the test here, before the checks below ask anything about the
    // types.
    for (const Type* type : {PlainObject::registered_type(), OwnInterface::registered_type()}) ASSERT_TRUE(type);
    EXPECT_TRUE(type_of<PlainObject>().plain_town_drawing);
    EXPECT_TRUE(type_of<PlainObject>().plain_interface_drawing);
    EXPECT_TRUE(type_of<OwnInterface>().plain_town_drawing);
    EXPECT_FALSE(type_of<OwnInterface>().plain_interface_drawing) << "overridden privately";
    EXPECT_FALSE(type_of<Probe>().plain_town_drawing);
    EXPECT_FALSE(type_of<ChildProbe>().plain_town_drawing) << "overridden by its parent";
}

// A frame asks of each handler only the instances whose type has one of its own.
TEST(Types, KnowWhichOfAFramesHandlersTheyHaveOfTheirOwn)
{
    EXPECT_TRUE(type_of<PlainObject>().handles(Handler::step)) << "overridden privately";
    EXPECT_FALSE(type_of<PlainObject>().handles(Handler::begin_step));
    EXPECT_FALSE(type_of<PlainObject>().handles(Handler::pointer));
    EXPECT_FALSE(type_of<OwnInterface>().handles(Handler::step));
    EXPECT_TRUE(type_of<ChildProbe>().handles(Handler::pointer)) << "its parent's";
    EXPECT_TRUE(type_of<ChildProbe>().handles(Handler::key_press));
    EXPECT_FALSE(type_of<ChildProbe>().handles(Handler::wheel));
}

TEST_F(Runtime, AChildRunsTheHandlersItInheritsBesideInstancesThatHaveNone)
{
    // The instances on either side lie under the same press but have no pointer handlers, so they
    // must neither add lines nor keep the child from being reached.
    create<PlainObject>(100, 100);
    probe<ChildProbe>("child ", {"enter", "press", "step"});
    create<OwnInterface>(100, 100);
    drive.press({100, 100});
    EXPECT_THAT(take_diary(), ElementsAre("child enter", "child press", "child step"));
}

TEST_F(Runtime, TheDepthOrderFollowsChangedDepthsAndKeepsAgeWithinALayer)
{
    const auto a = probe("a ", {"interface"}, 1);
    const auto b = probe("b ", {"interface"}, 1);
    const auto c = probe("c ", {"interface"}, 3);
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("c interface", "a interface", "b interface"));

    // Now b and d share depth 1, a is at 0 and c at -1, so c goes from first to last.
    a->depth = 0;
    c->depth = -1;
    probe("d ", {"interface"}, 1);
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("b interface", "d interface", "a interface", "c interface"));

    b->destroy();
    // Back at depth 1, a is drawn ahead of d although it rejoined the layer later, because it is
    // older.
    a->depth = 1;
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("a interface", "d interface", "c interface"));
}

TEST_F(Runtime, AlarmsCountByAgeAndThoseSetDuringTheCountAsIfEachInstanceWereVisitedInTurn)
{
    const auto a = probe("a ", {"alarm"});
    const auto b = probe("b ", {"alarm"});
    const auto c = probe("c ", {"alarm"});
    const auto paused = probe("paused ", {"alarm"});
    Ref<Probe> late;
    bool has_run = false;
    a->on["alarm"] = [&] {
        // The action runs again whenever a rings, so the flag limits its changes to the first
        // ring.
        if (std::exchange(has_run, true)) return;
        b->alarm[1] = 1; // b is yet to come: it rings in this frame.
        late = probe("late ", {"alarm"});
        late->alarm[0] = 1; // Made during the count: it waits for the next.
    };
    b->on["alarm"] = [&] {
        // c was due in this same frame, but it is destroyed before its turn and never rings.
        c->destroy();
        a->alarm[1] = 1; // a has had its turn.
    };
    a->alarm[0] = 1;
    c->alarm[0] = 1;
    paused->alarm[0] = 1;
    paused->deactivate();
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("a alarm", "b alarm"));
    // In the first of these frames a and late go from 1 to 0 and ring, the older first. The other
    // two add nothing, and the alarm of paused stays at 1 throughout.
    drive.step(3);
    EXPECT_THAT(take_diary(), ElementsAre("a alarm", "late alarm"));

    activate_instances(Target::all<Probe>());
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("paused alarm"));
    a->alarm[2] = 2;
    drive.step();
    EXPECT_THAT(take_diary(), IsEmpty());
    EXPECT_EQ(a->alarm[2], 1) << "still counting after a frame in which none rang";
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("a alarm"));
}

TEST_F(Runtime, AnimationsEndByAgeAndThoseSetMovingDuringTheWalkAsIfEachInstanceWereVisitedInTurn)
{
    // With two images, a speed of 2 passes the end in every frame: 0 + 2 wraps round to 0.
    const SpriteAsset two_frames{.name = "two", .width = 10, .height = 10, .frames = 2};
    const auto moving = [&](const std::string& name, double speed) {
        const auto made = probe(name, {"end"});
        made->sprite_index = two_frames;
        made->image_speed = speed;
        return made;
    };
    const auto a = moving("a ", 2);
    const auto b = moving("b ", 0);
    const auto gone = moving("gone ", 2);
    const auto paused = moving("paused ", 2);
    paused->deactivate();
    Ref<Probe> late;
    a->on["end"] = [&] {
        if (late) return;
        b->image_speed = 2;        // b is yet to come: it moves in this frame.
        late = moving("late ", 2); // Made during the walk: it waits for the next.
    };
    b->on["end"] = [&] {
        // This action runs each time b ends. By the second time gone is dead, and using its handle
        // would be a fault.
        if (gone) gone->destroy();
        a->image_speed = 0; // a has had its turn, and stops.
    };
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("a end", "b end"));
    EXPECT_EQ(a->image_index, 0) << "wrapped round to its first frame";
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("b end", "late end"));

    // Reactivated, paused takes the place its age gives it: after b, and before late, which was
    // made while it was inactive.
    a->image_speed = 2;
    activate_instances(Target::all<Probe>());
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("a end", "b end", "paused end", "late end"));
}

TEST_F(Runtime, AnInstanceLeftOutOfDrawingStillStepsAndJoinsAgainInItsPlace)
{
    const auto back = probe("back ", {"step", "town"}, 2);
    probe("front ", {"town"}, 1);
    // Takes the instance out of the drawing but not out of the steps. Its depth of 2 puts it
    // before front again once it returns.
    back->set_drawn(false);
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("back step", "front town"));
    back->set_drawn(true);
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("back step", "back town", "front town"));
}

TEST_F(Runtime, AnInstanceDestroyedInAHandlerIsGoneAtOnceButMayFinish)
{
    const auto a = probe("a ", {"destroy", "interface"});
    const auto b = probe<ChildProbe>("b ", {"step", "destroy"});
    // destroy_all reaches b too, since its type derives from Probe, and b loses the step it had
    // coming. Destroying a again adds no second line, and its members stay readable while its
    // handler runs.
    a->on["step"] = [&] {
        destroy_all<Probe>();
        a->destroy();
        EXPECT_FALSE(a || b || exists<Probe>());
        EXPECT_EQ(a->name, "a ");
    };
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("a step", "a destroy", "b destroy"));
    // A new instance gets a different id, so the old handle cannot come to mean it.
    EXPECT_NE(create<Probe>().id(), a.id());
}

TEST_F(Runtime, ADeadHandleOrAnUnwrittenTypeIsAFaultThatEndsOnlyItsHandler)
{
    const auto dead = probe("", {});
    dead->destroy();
    drive.step();
    const auto user = probe("", {});
    user->on["event"] = [dead] { dead->x = 1; };
    // Called directly, outside a driven frame, so the fault is collected for take_faults and the
    // test goes on.
    user->user_event(0);
    EXPECT_FALSE(create<NeverWritten>());
    EXPECT_THAT(drive.take_faults(), ElementsAre(HasSubstr("does not exist"), HasSubstr("NeverWritten")));

    // The same fault inside a driven frame makes step throw.
    user->event_after(0s, 0);
    EXPECT_THROW(drive.step(), DriveError);
}

TEST_F(Runtime, DelayedCallsKeepTimeAndAreDroppedWithTheirOwner)
{
    const auto owner = probe("", {});
    const auto doomed = probe("", {});
    std::vector<std::string> ran;
    const auto log = [&ran](const char* name) { return [&ran, name] { ran.emplace_back(name); }; };
    const DelayedCall kept = owner->after(0.1s, log("kept"));
    owner->after(0.1s, log("cancelled")).cancel();
    owner->after(0.1s, log("grouped")).in_group(9);
    // This call and the next are due in the same frame. The earlier one destroys the owner of the
    // later, which is then dropped.
    owner->after(0.1s, [doomed] { doomed->destroy(); });
    doomed->after(0.1s, log("orphaned in the same frame"));
    // A delay of zero set while calls are running waits for the next frame instead of joining the
    // current one.
    owner->after(0.1s, [&] { owner->after(0s, log("next frame")); });
    cancel_group(9);

    // 0.1 s is three frames, so after two of them one is left.
    drive.step(2);
    EXPECT_EQ(kept.time_left(), Seconds(Frames{1}));
    drive.step();
    EXPECT_THAT(ran, ElementsAre("kept"));
    EXPECT_FALSE(kept.pending());
    drive.step();
    EXPECT_THAT(ran, ElementsAre("kept", "next frame"));
}

TEST_F(Runtime, ADeactivatedInstanceAndItsCallsWait)
{
    const auto a = probe("", {"event", "step"});
    // Due after one frame, yet it outlasts five, because its time stands still while its owner is
    // inactive.
    a->event_after(Frames{1}, 0);
    a->deactivate();
    drive.step(5);
    EXPECT_FALSE(exists<Probe>());
    EXPECT_THAT(take_diary(), IsEmpty());
    activate_instances(Target::all<Probe>());
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("event", "step"));
}

TEST_F(Runtime, OnlyPersistentInstancesSurviveTheRoom)
{
    // "destroy" is watched but never written: leaving with the room runs on_room_end and not
    // on_destroy.
    probe("a ", {"room_end", "destroy"});
    const auto kept = probe("b ", {"room_end"});
    kept->persistent = true;
    restart_room();
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("a room_end", "b room_end"));
    EXPECT_THAT(all<Probe>(), ElementsAre(kept.get()));
}

TEST_F(Runtime, APressReachesEveryInstanceUnderItButNotWhatItOpens)
{
    probe("a ", {"enter", "leave"})->on["press"] = [this] { probe("new ", {"press"}); };
    probe("b ", {"press"}, -1);
    // The tap is 18 away on both axes, inside the box's half size of 20 but outside the circle:
    // 18² + 18² = 648, more than 20² = 400.
    probe("round ", {"press"})->shape = Shape::ellipse;
    const auto in_town = probe("town ", {"press"});
    in_town->view = View::town;
    in_town->move_to({236, 236});

    drive.tap({118, 118});
    drive.move({0, 0});
    EXPECT_THAT(take_diary(), ElementsAre("a enter", "a press", "b press", "town press", "a leave"));
}

TEST_F(Runtime, AClickWithinOneFrameIsStillAPressAndThenARelease)
{
    probe("", {"press", "release"});
    // Both events are queued before a frame runs, and the release is held back for the second
    // frame. Positions are given as fractions of the screen.
    for (const auto kind : {InputEvent::Kind::press, InputEvent::Kind::release})
        drive.game().input.push({kind, 0, 100 / screen_width, 100 / screen_height});
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("press"));
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("release"));
}

TEST_F(Runtime, TwoFingersPinch)
{
    // The fingers start 100 apart and end 150 apart, which gives 1.5.
    drive.press({600, 300}, 0);
    drive.press({700, 300}, 1);
    drive.move({750, 300}, 1);
    EXPECT_DOUBLE_EQ(pinch(), 1.5);
}

TEST_F(Runtime, TheKeyboardEditsWholeCharactersAndKeepsTheBackKey)
{
    keyboard().show();
    // "ñ" takes two bytes in UTF-8, and a single backspace must remove both.
    drive.type("año");
    drive.key(Key::backspace);
    drive.key(Key::backspace);
    EXPECT_EQ(keyboard().buffer(), "a");

    probe("", {"key"});
    // While the keyboard is shown, the back key closes it and does not reach the instances. The
    // second press finds it closed and does.
    drive.key(Key::back);
    EXPECT_TRUE(keyboard().take_closed());
    EXPECT_THAT(take_diary(), IsEmpty());
    drive.key(Key::back);
    EXPECT_THAT(take_diary(), ElementsAre("key"));
}

TEST_F(Runtime, TwoGamesShareNothing)
{
    probe("", {"step"});
    // Stepping other makes it the current game, so exists and take_diary look there until drive
    // steps again.
    Driver other{empty_stage()};
    other.step();
    EXPECT_FALSE(exists<Probe>());
    EXPECT_THAT(take_diary(), IsEmpty());
    drive.step();
    EXPECT_THAT(take_diary(), ElementsAre("step"));
}

} // namespace
} // namespace wb
