/*
 * Moves a player's state between the fields of `_player` and an XML document kept in one file per
 * account. A set of templates pairs element names with fields; loading passes them a reader and
 * saving a writer, so both directions use the same paths. Loading opens the document, fills the
 * fields, mends some of them and then reads the parts with a format of their own. Saving writes
 * into the document that loading left in `player_data_xml`, so a load has to come first. Once the
 * file is on disk the registry record follows, and the server hears the time of the save a moment
 * later.
 */
#include "player/player_save.hpp"

#include "accounts/_login.hpp"
#include "accounts/account_files.hpp"
#include "accounts/account_record.hpp"
#include "accounts/registry.hpp"
#include "core/globals.hpp"
#include "core/numbers.hpp"
#include "core/text.hpp"
#include "data/_meta.hpp"
#include "player/_player.hpp"
#include "player/buffs.hpp"
#include "player/evaluation_history.hpp"
#include "player/pending_rewards.hpp"
#include "player/player_answers.hpp"
#include "player/save_sections.hpp"
#include "player/uploads.hpp"
#include "server/http/requests.hpp"
#include "server/replies/common_replies.hpp"
#include "town/town_scene.hpp"
#include "town/unlocks.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace wb {
namespace {

constexpr std::string_view save_template = "player_save.xml";
// How long the server waits for the time of a save. Whether the town's upload is still unconfirmed
// is checked after this wait, not before it.
constexpr Seconds timestamp_delay = 0.25s;

std::string save_file(const _player& player)
{
    return account_file("player_save", player.iUID);
}

// A dot in the key goes one element deeper: "tax.iYear" becomes "root.player.tax.iYear".
std::string path_of(std::string_view key)
{
    return fmt::format("root.player.{}", key);
}

// Each of these shows `field` the elements of one group, with the field that holds it. Loading and saving share them.

void progress_elements(_player& player, const auto& field)
{
    // The key is the format on disk and need not match the field's name. After a key is renamed,
    // the value in an existing save is no longer found and reads as 0 or "".
    field("iXp", player.iXp);
    field("iLevel", player.iLevel);
    field("iLastLevel", player.iLastLevel);
    field("iCash", player.iCash);
    field("iSpecial1", player.iSpecial1);
    field("iSpecial2", player.iSpecial2);
    field("b_reward.buildTime", player.build_time_red);
    field("b_reward.upgradeTier", player.upgrade_tier);
    field("dTown", player.dTown);
    field("dColors", player.dColors);
    field("dPlot", player.dPlot);
    field("dActiveJobs", player.dActiveJobs);
    field("iActiveJobsCount", player.iActiveJobsCount);
    field("dEval", player.dEval);
    field("force_eval", player.force_eval_game);
    field("cefr_level", player.cur_cefr_level);
    field("cefr_sublevel", player.cur_cefr_sub_level);
}

void reminder_elements(_player& player, const auto& field)
{
    field("show_conversation_voice_notif", player.b_show_conversation_voice_notif);
    field("iLinkFacebook", player.iLinkFacebook);
    field("iBonusLink", player.iBonusLink);
    field("iGuestNotif", player.iGuestNotif);
    field("iLevelUpNotif", player.iLevelUpNotif);
    field("iNameHint", player.iNameHint);
}

void social_elements(PlayerSocial& social, const auto& field)
{
    field("iTotalLike", social.iTotalLike);
    field("iVisitor", social.iVisitor);
    field("iVisits", social.iVisits);
    field("iFollowing", social.iFollowing);
    field("iFollower", social.iFollower);
    field("iFriends", social.iFriends);
    field("iFriendRequestsPending", social.iFriendRequestsPending);
    field("dFollowing", social.dFollowing);
    field("dFollowers", social.dFollowers);
    field("dFriends", social.dFriends);
    field("dReqs", social.dReqs);
}

void alliance_elements(alliance_record& alliance, const auto& field)
{
    field("alliance.id", alliance.alliance_id);
    field("alliance.name", alliance.name);
    field("alliance.info", alliance.info);
    field("alliance.icon", alliance.icon);
    field("alliance.xp", alliance.xp);
    field("alliance.level", alliance.level);
    field("alliance.max_users", alliance.max_user);
    field("alliance.current_users", alliance.current_users);
    field("alliance.is_private", alliance.is_private);

    // A reference, so that loading fills the creator inside the alliance and not a copy of it.
    alliance_member_record& creator = alliance.alliance_creator;
    field("alliance.creator.member_id", creator.alliance_member_id);
    field("alliance.creator.join_timestamp", creator.joining_timestamp);
    field("alliance.creator.level", creator.level);
    field("alliance.creator.user.id", creator.user.User_ID);
    field("alliance.creator.user.name", creator.user.Chat_Name);
    field("alliance.creator.user.town", creator.user.User_Name);
    field("alliance.creator.user.avatar", creator.user.Avatar_Index);
    field("alliance.creator.user.level", creator.user.Level);
}

// The calendar, the sums and the figures of the last collection are kept; the batch timer and the
// pause flag are not.
void tax_elements(PlayerTaxes& tax, const auto& field)
{
    field("tax.iYear", tax.iYear);
    field("tax.iStartYear", tax.iSince);
    field("tax.iMonth", tax.iMonth);
    field("tax.iMonthCount", tax.iMonthCount);
    field("tax.iTaxCollected", tax.iTaxCollected);
    field("tax.iTaxCache", tax.iTaxCache);
    field("tax.iTaxCacheCycleCount", tax.iTaxCacheCycleCount);
    field("tax.iTotalTaxCollected", tax.iTotalTaxCollected);
    field("tax.stats.iLastHappy", tax.iLastHappy);
    field("tax.stats.iLastPopulation", tax.iLastPopulation);
    field("tax.stats.iLastBuildingCount", tax.iLastBuildingCount);
    field("tax.stats.iLastTaxCache", tax.iLastTaxCache);
    field("tax.stats.iLastTaxCacheCycleCount", tax.iLastTaxCacheCycleCount);
}

// A plain field added to one of the groups above is loaded and saved with no other change. The
// social and tax groups take the player itself, which converts to their types; the alliance is a
// member.
void plain_elements(_player& player, const auto& field)
{
    progress_elements(player, field);
    reminder_elements(player, field);
    social_elements(player, field);
    alliance_elements(player.alliance, field);
    tax_elements(player, field);
}

/// Fills a field from its element; a missing one gives 0 or "".
struct ElementReader {
    Xml save;

    // The type of the field picks the overload, and with it how the text is converted.
    void operator()(std::string_view key, std::string& field) const { field = text(key); }
    void operator()(std::string_view key, double& field) const { field = zero_or_value(text(key)); }
    void operator()(std::string_view key, int& field) const { field = zero_or_int(text(key)); }
    void operator()(std::string_view key, std::int64_t& field) const { field = zero_or_int64(text(key)); }
    // A number above 0 is true, so "1" gives true, while "0" and a missing element give false.
    void operator()(std::string_view key, bool& field) const { field = zero_or_value(text(key)) > 0; }

    std::string text(std::string_view key) const { return scp_xml_get_node_data(save, path_of(key)); }
    // Tells a missing element from a stored 0 or "", which look the same once they are read. The
    // mending after a load depends on it.
    bool has(std::string_view key) const { return xml_has(save, path_of(key)); }
};

// A buff is stored as "batches left-value-full length-card".

void read_buff(Buff& buff, std::string_view text)
{
    // "5-0.2-10-3" gives 5 batches left, the value 0.2, a full length of 10 and card 3.
    const auto pieces = split_pieces(text, "-");
    // The duration is set even without any piece, which leaves the buff not running. The other
    // three keep what they held when their piece is missing, so a shorter text can be read too.
    buff.duration = pieces.empty() ? 0 : zero_or_int(pieces[0]);
    if (pieces.size() > 1) buff.value = zero_or_value(pieces[1]);
    if (pieces.size() > 2) buff.duration_max = zero_or_int(pieces[2]);
    if (pieces.size() > 3) buff.card = zero_or_int(pieces[3]);
}

// Writes the four pieces in the order that `read_buff` expects, for a buff that has run out as
// well.
std::string buff_text(const Buff& buff)
{
    return fmt::format("{}-{}-{}-{}", buff.duration, to_text(buff.value), buff.duration_max, buff.card);
}

void mend_what_was_read(_player& player, const ElementReader& read)
{
    // With a maximum of 50, a stored 70 becomes 50 and a stored -3 becomes 0.
    player.iSpecial2 = std::clamp<double>(player.iSpecial2, 0, the<_meta>().max_special2);
    player.iMonthCount = std::max(player.iMonthCount, 1);
    if (player.cur_cefr_sub_level == 0) player.cur_cefr_sub_level = 1;
    // A missing flag reads as false, but this reminder counts as on until the save says otherwise.
    if (!read.has("show_conversation_voice_notif")) player.b_show_conversation_voice_notif = true;
    // Without a stored alliance the reader has put 0 and "" into the fields; a fresh record brings
    // back the defaults of its type.
    if (!read.has("alliance.id")) player.alliance = {};
    if (!read.has("dEval") && exists<_login>()) player.dEval = the<_login>().dEval;
}

void write_account_keys(_player& player)
{
    // Looked up by uid instead of taken from `iCurrentAccountIndex`, which is brought up to date
    // here as well. A player without a registry record gets no keys.
    const int index = scp_get_account_index_by_uid(player.iUID);
    if (index == no_account) return;
    player.iCurrentAccountIndex = index;

    // Lives to the end of the function, so it spans both the change below and the unconfirmed
    // values.
    const RegistryBatch together;
    change_account(index, [&](AccountRecord& record) {
        record.profile.c_lang = global().lang;
        record.logins.Last_save = player.LastSave;
        record.prompts.bPlayEval = player.b_current_play_eval;
        // An empty code leaves the one in the record alone.
        if (!player.s_friend_code.empty()) record.identity.friend_code = player.s_friend_code;
    });
    note_unconfirmed_values(index);
}

} // namespace

void load_player(_player& player)
{
    // Lets go of the old document first; the assignment below alone would hold it until the new
    // one was open.
    player.player_data_xml = {};
    player.player_data_xml = xml_open_or_start(save_file(player), save_template);
    const ElementReader read{player.player_data_xml};

    plain_elements(player, read);
    // Corrects values that were just read, so it must follow the plain elements.
    mend_what_was_read(player, read);
    // These two are stored URL-encoded, which is why they are not among the plain elements.
    player.dVisitors = url_decode(read.text("dVisitors"));
    player.dVisited = url_decode(read.text("dVisited"));
    player.b_current_play_eval = scp_get_last_eval_score();
    for (const BuffKind& kind : buff_kinds)
        read_buff(player.buff_detail.*kind.buff, read.text(fmt::format("dBuff.{}", kind.save_key)));
    // `write_player_save` does not store the decks or the pending rewards. A change to them has to
    // reach the document through `set_card_decks` or `set_pending_rewards`.
    CardDecks decks = card_decks(read.save);
    player.dTier1Deck = std::move(decks.tiers[0]);
    player.dTier2Deck = std::move(decks.tiers[1]);
    player.dTier3Deck = std::move(decks.tiers[2]);
    player.pending_reward = pending_rewards(read.save);
    announce_pending_rewards(player.pending_reward);

    player.iCurrentAccountIndex = scp_get_account_index_by_uid(player.iUID);
    // The time comes from the registry record and not from the file, so the index must be found
    // first.
    player.LastSave = account_record(player.iCurrentAccountIndex).logins.Last_save;
    scp_load_unlocked_buildings();
    // Last, because a save copies the fields into the document: one that was not filled yet would
    // replace its stored value.
    if (player.new_user || player.importing_account) save_player(player);
}

void write_player_save(_player& player)
{
    if (!player.player_data_xml) return;
    // Worked out before the town gets its default, which would hide that it was empty. A known
    // player who has a town but no plots keeps the plots empty.
    const bool is_new_town = player.new_user || player.dTown.empty();
    if (player.dTown.empty()) player.dTown = player.defaultTown;
    if (is_new_town && player.dPlot.empty()) player.dPlot = player.defaultPlot;
    if (is_new_town && player.dColors.empty()) player.dColors = player.defaultTownColor;
    player.iFriends = std::max(player.iFriends, 0);

    const auto write = [&](std::string_view key, const auto& value) {
        xmlSetData(player.player_data_xml, path_of(key), value);
    };
    plain_elements(player, write);
    write("dVisitors", url_encode(player.dVisitors));
    write("dVisited", url_encode(player.dVisited));
    for (const BuffKind& kind : buff_kinds)
        write(fmt::format("dBuff.{}", kind.save_key), buff_text(player.buff_detail.*kind.buff));
    scp_save_unlocked_buildings();

    // The record must not claim a newer save than the disk holds.
    if (xmlToFile(player.player_data_xml, save_file(player))) write_account_keys(player);
}

void save_player(_player& player)
{
    write_player_save(player);
    // A `LastSave` of 0 means there is no time to report.
    if (!player.player_data_xml || player.LastSave == 0) return;
    // Built now, so the request carries the time of this save even if `LastSave` changes during
    // the wait. The delayed call holds the player by reference and must not outlive it.
    const QueryFields query{{"id", std::to_string(player.iUID)}, {"timestamp", std::to_string(player.LastSave)}};
    player.after(timestamp_delay, [&player, query] {
        // A server that lacks the town must not look up to date; the town sends the time once it is confirmed.
        if (town_upload_unconfirmed()) return;
        scp_http_request(heard_by_player<Acknowledgement>(player), "setPlayerTimestamp.php", query);
    });
}

void upgrade_save_format(_player& player)
{
    // The check works on the file, so the document is read from disk again afterwards. The
    // player's fields stay as they are until the next load.
    if (scp_is_xml_format_similar(save_file(player), save_template))
        player.player_data_xml = xmlFromFile(save_file(player));
}

} // namespace wb
