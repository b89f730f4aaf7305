#pragma once

#include "runtime/values.hpp"

// How the rest of the game opens, saves and leaves the town scene, which exists only while a learner is logged in:
// each does nothing without a town.
namespace wb {

/// Opens the learner's town and its camera.
void open_town(bool show_first_welcome);

/// Starts decoding the pictures of the learner's own town, to be opened in a while, so that it shows whole as it comes
/// rather than its ground first and its objects some frames later.
void foresee_town();

/// Has the town layer's picture made, blank, for the town to come: in a frame that neither foresees the town nor
/// builds it, for making it takes a busy machine a good part of a frame.
void prepare_town_picture();

/// Whether the town scene is there.
bool town_exists();

/// Takes the town scene down, as a login into another account builds it anew.
void remove_town();

/// The same on the way back to the menu, with the active-mission buttons, which outlive a rebuild.
void leave_town_for_menu();

/// Holds the town still while a social sign-in is decided: the camera, the context box's row and the heads-up
/// buttons take nothing; or lets it go.
void hold_town(bool held);

/// Frees the camera that a window or a sign-in locked.
void release_camera();

/// The prologue begins on an empty island, without the heads-up display.
void hide_town_for_prologue(bool hidden);

/// Saves the own town, no sooner than in that many frames.
void scp_schedule_town_save(int frames);

/// `_town::save_now`, when there is a town.
void save_town_before_leaving();

/// Takes the learner to that player's town.
void visit_town(UserId owner);

/// Sends the paint and pranks of the visited town to the server.
void upload_visited_colours();

/// The server is not known to hold the latest save of the own town. False without a town.
bool town_upload_unconfirmed();

/// A visited town is on its way in.
bool is_loading_visitor_town();

/// The game that ends next goes back to the town, not to the score card that started it.
void forget_score_card_return();

} // namespace wb
