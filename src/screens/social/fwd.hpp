#pragma once

namespace wb {

class btn_social_control;
class gui_chat_controller;
class gui_chat_screen;
class gui_explore;
class gui_friend_code;
class gui_friend_req_popup;
class gui_mg_lvl_up_popup;
class gui_people_detail;
class gui_people_list_social;
class gui_player_profile;
class gui_report;
class gui_score_card;
class gui_share;
class gui_share_friend_code;
class gui_social;
class gui_social_b;
class gui_social_popup;

} // namespace wb
