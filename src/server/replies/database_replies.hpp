#pragma once

#include <string>

namespace wb {

// Records of the server's game database. The game has its databases in the content packages and asks for none of
// these, but a server may still send them.

/// A kind of building.
struct GameObjectReply {
    std::string kName, kDesc, sKey;
    double iObject = 0, iLevel = 0, iSizeX = 0, iSizeY = 0, iOutCash = 0;
    double iTimerTier = 0, iAddCitizen = 0, iAddHappy = 0;
};

/// A construction or an upgrade.
struct GameJobReply {
    std::string kName, kDesc, sKey, sReqObject, sReqResearch, sRewardUnlock;
    double iJob = 0, iLevel = 0, iCostCash = 0, iCostSpecial = 0, iCostTime = 0;
    double iReqPLevel = 0, iReqFriends = 0, iReqPopulation = 0, iRewardCash = 0, iRewardSpecial = 0;
    double bRewardFriends = 0, iRewardXP = 0, iFinishCost = 0;
};

/// A player level.
struct GameLevelReply {
    std::string kName, kDesc;
    double iLevel = 0, iExpTotal = 0, iExpNeed = 0;
};

/// A request from another player.
struct GameRequestReply {
    std::string sName, sMessage;
    double iKey = 0, iUser = 0, iRequestID = 0, iTimestamp = 0;
};

/// The versions of the database's tables.
struct TableVersionsReply {
    double iTBObj = 0, iTBJob = 0, iTBXP = 0, iTBTim = 0, iTBRew = 0;
    double iTBLoc = 0, iTBMG1 = 0, iTBMG2 = 0, iTBMG3 = 0, iTBGC = 0;
};

/// How many records there are of a kind.
struct GameCountsReply {
    int iGameObjectsCount = 0;
    int iGameJobsCount = 0;
    int iGameLevelsCount = 0;
    int iRewardsAvailableCount = 0;
    int iGlobalTimerCount = 0;
};

/// Timers that the server keeps.
struct ServerTimerReply {
    double recordkey = 0;
    double endtime = 0;
    bool add_job_success = false;

    std::string kjob;
    int kjobcount = 0;
    bool end_job_success = false;

    int idGlobalTimer = 0;
    double iTime = 0;
};

} // namespace wb
