/*
 * Turns numbered replies about game database records, record counts and server timers into plain
 * fields on whatever asked for them. Each handler passes a lambda to reply.fill, which writes the
 * JSON values into the matching struct from the header, and then calls reply.deliver. That order
 * matters: a callback reads the fields on its own object, so they must be in place before it runs.
 * The table at the end ties each reply number to its handler.
 */
#include "server/replies/database_replies.hpp"

#include "server/http/dispatch.hpp"

namespace wb {
namespace {

void http_rtype_1(Reply& reply)
{
    reply.fill<GameObjectReply>([&](auto& to) {
        to.kName = reply["kName"].text_or_undefined();
        to.kDesc = reply["kDesc"].text_or_undefined();
        to.sKey = reply["sKey"].text_or_undefined();
        to.iObject = reply["iObject"].number();
        to.iLevel = reply["iLevel"].number();
        to.iSizeX = reply["iSizeX"].number();
        to.iSizeY = reply["iSizeY"].number();
        to.iOutCash = reply["iOutCash"].number();
        to.iTimerTier = reply["iTimerTier"].number();
        to.iAddCitizen = reply["iAddCitizen"].number();
        to.iAddHappy = reply["iAddHappy"].number();
    });
    reply.deliver();
}

// bRewardFriends is read with number() into a double despite its prefix, so it is not reduced to
// true or false as "done" is in http_rtype_101.
void http_rtype_3(Reply& reply)
{
    reply.fill<GameJobReply>([&](auto& to) {
        to.kName = reply["kName"].text_or_undefined();
        to.kDesc = reply["kDesc"].text_or_undefined();
        to.sKey = reply["sKey"].text_or_undefined();
        to.iJob = reply["iJob"].number();
        to.iLevel = reply["iLevel"].number();
        to.iCostCash = reply["iCostCash"].number();
        to.iCostSpecial = reply["iCostSpecial"].number();
        to.iCostTime = reply["iCostTime"].number();
        to.sReqObject = reply["sReqObject"].text_or_undefined();
        to.sReqResearch = reply["sReqResearch"].text_or_undefined();
        to.iReqPLevel = reply["iReqPLevel"].number();
        to.iReqFriends = reply["iReqFriends"].number();
        to.iReqPopulation = reply["iReqPopulation"].number();
        to.iRewardCash = reply["iRewardCash"].number();
        to.iRewardSpecial = reply["iRewardSpecial"].number();
        to.bRewardFriends = reply["bRewardFriends"].number();
        to.iRewardXP = reply["iRewardXP"].number();
        to.sRewardUnlock = reply["sRewardUnlock"].text_or_undefined();
        to.iFinishCost = reply["iFinishCost"].number();
    });
    reply.deliver();
}

void http_rtype_5(Reply& reply)
{
    reply.fill<GameLevelReply>([&](auto& to) {
        to.kName = reply["kName"].text_or_undefined();
        to.kDesc = reply["kDesc"].text_or_undefined();
        to.iLevel = reply["iLevel"].number();
        to.iExpTotal = reply["iExpTotal"].number();
        to.iExpNeed = reply["iExpNeed"].number();
    });
    reply.deliver();
}

// sName and sMessage are read with text(), whereas the texts of the other records here use
// text_or_undefined().
void http_rtype_23(Reply& reply)
{
    reply.fill<GameRequestReply>([&](auto& to) {
        to.iKey = reply["iKey"].number();
        to.iUser = reply["iUser"].number();
        to.iRequestID = reply["iRequestID"].number();
        to.sName = reply["sName"].text();
        to.sMessage = reply["sMessage"].text();
        to.iTimestamp = reply["iTimestamp"].number();
    });
    reply.deliver();
}

// One reply overwrites all ten versions together, so a receiver cannot keep an older version of
// one table by itself.
void http_rtype_24(Reply& reply)
{
    reply.fill<TableVersionsReply>([&](auto& to) {
        to.iTBObj = reply["iTBObj"].number();
        to.iTBJob = reply["iTBJob"].number();
        to.iTBXP = reply["iTBXP"].number();
        to.iTBTim = reply["iTBTim"].number();
        to.iTBRew = reply["iTBRew"].number();
        to.iTBLoc = reply["iTBLoc"].number();
        to.iTBMG1 = reply["iTBMG1"].number();
        to.iTBMG2 = reply["iTBMG2"].number();
        to.iTBMG3 = reply["iTBMG3"].number();
        to.iTBGC = reply["iTBGC"].number();
    });
    reply.deliver();
}

// The field to set is a template argument, so each count gets its own plain function that fits the
// table. For example, reply 4 with a "count" of 12 sets iGameJobsCount to 12 and leaves the other
// four counts as they were.
template <int GameCountsReply::*field>
void take_count(Reply& reply)
{
    reply.fill<GameCountsReply>([&](auto& to) { to.*field = reply["count"].integer(); });
    reply.deliver();
}

// Shares ServerTimerReply with http_rtype_101 and http_rtype_102. Each of the three writes its own
// fields only, so values from an earlier reply of another kind stay on the receiver.
void http_rtype_13(Reply& reply)
{
    reply.fill<ServerTimerReply>([&](auto& to) {
        to.idGlobalTimer = reply["id"].integer();
        to.iTime = reply["iTime"].number();
    });
    reply.deliver();
}

// The verdict is stored in add_job_success, and the reply is delivered even when "done" is false,
// so the receiver has to check it.
void http_rtype_101(Reply& reply)
{
    reply.fill<ServerTimerReply>([&](auto& to) {
        to.recordkey = reply["recordkey"].number();
        to.endtime = reply["endtime"].number();
        to.add_job_success = reply["done"].flag();
    });
    reply.deliver();
}

// "done" goes into end_job_success here, apart from add_job_success, so that one receiver can tell
// the end of a job from its start.
void http_rtype_102(Reply& reply)
{
    reply.fill<ServerTimerReply>([&](auto& to) {
        to.kjob = reply["job"].text_or_undefined();
        to.kjobcount = reply["count"].integer();
        to.end_job_success = reply["done"].flag();
    });
    reply.deliver();
}

// A count needs only a field in GameCountsReply and a row here; other records need a handler too.
// No row gives a third argument, so the default of ReplyHandler applies.
const ReplyHandlers registered{
    {1, http_rtype_1},
    {2, take_count<&GameCountsReply::iGameObjectsCount>},
    {3, http_rtype_3},
    {4, take_count<&GameCountsReply::iGameJobsCount>},
    {5, http_rtype_5},
    {6, take_count<&GameCountsReply::iGameLevelsCount>},
    {8, take_count<&GameCountsReply::iRewardsAvailableCount>},
    {13, http_rtype_13},
    {14, take_count<&GameCountsReply::iGlobalTimerCount>},
    {23, http_rtype_23},
    {24, http_rtype_24},
    {101, http_rtype_101},
    {102, http_rtype_102},
};

} // namespace

} // namespace wb
