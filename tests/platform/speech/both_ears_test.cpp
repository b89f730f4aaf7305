#include "platform/speech/neural/judge.hpp"
#include "platform/speech/neural/judging_recogniser.hpp"

#include "platform/files.hpp"
#include "platform/speech/recogniser.hpp"

#include <gmock/gmock.h>

#include <limits>
#include <map>

namespace wb {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// A network's hearing that fits each text as it is told, and hears by itself what it is told.
class ToldHearing : public Hearing {
public:
    explicit ToldHearing(std::map<std::string, double> told, std::string freely = "")
        : told(std::move(told)), freely(std::move(freely))
    {
    }

    std::vector<double> fits(const std::vector<std::string>& texts, double /*floor*/,
                             const std::vector<double>& /*allowances*/) override
    {
        std::vector<double> fits;
        for (const std::string& text : texts)
            fits.push_back(told.contains(text) ? told.at(text) : -std::numeric_limits<double>::infinity());
        return fits;
    }
    std::string heard_freely() override { return freely; }

private:
    std::map<std::string, double> told;
    std::string freely;
};

constexpr Margins margins{.lead = 1, .overrules_by = 2};

Judgement network_heard(bool as_expected, double rival_lead, std::vector<std::string> heard)
{
    return {.as_expected = as_expected,
            .heard = std::move(heard),
            .expected_fit = -4,
            .rival_fit = -4 + rival_lead,
            .rival_lead = rival_lead};
}

TEST(BothEars, PocketSphinxProposesAndTheNetworkVetoesOrOverrules)
{
    ToldHearing hearing({{"we", -9}, {"knee", -4.5}});
    const std::vector<std::string> me{"me"};
    struct Case {
        const char* what;
        std::vector<std::string> sphinx;
        Judgement network;
        std::vector<std::string> heard;
    };
    for (const Case& c : std::vector<Case>{
             {"both hear it", {"me"}, network_heard(true, 0.5, {"me"}), {"me"}},
             {"a rival fits clearly better", {"me"}, network_heard(false, 2, {"tea"}), {"tea"}},
             {"nothing fits", {"me"}, network_heard(false, 2, {}), {}},
             {"the network is sure, and PocketSphinx's word fits far worse",
              {"we"},
              network_heard(true, -1.5, {"me"}),
              {"me"}},
             {"the network is sure, and PocketSphinx heard nothing", {}, network_heard(true, -1.5, {"me"}), {"me"}},
             {"the network is sure, but PocketSphinx's word fits nearly as well",
              {"knee"},
              network_heard(true, -1.5, {"me"}),
              {"knee"}},
             {"the network hears it, but not clearly enough", {"we"}, network_heard(true, -0.5, {"me"}), {"we"}},
             {"the network hears a rival", {}, network_heard(false, 2, {"tea"}), {}},
         })
        EXPECT_EQ(verdict_of_both(me, c.sphinx, c.network, hearing, margins), c.heard) << c.what;

    // A network that never overrules leaves PocketSphinx's word, however sure it is.
    EXPECT_THAT(verdict_of_both(me, {"we"}, network_heard(true, -50, {"me"}), hearing, {.lead = 1}), ElementsAre("we"));
    EXPECT_THAT(verdict_of_both(me, {}, network_heard(true, -50, {"me"}), hearing, {.lead = 1}), IsEmpty());
}

TEST(Judge, NamesALetterHeardByItselfAsTheLetterItNames)
{
    // "ah" names the "r": a game that took what was heard for the expected letter would take it for an "a". So would
    // it "bar", which names no letter: the rival that leads names it.
    const Pronunciations dictionary(read_file(speech_dictionary_path()).value_or(""));
    const Judge judge(dictionary, {}, {.lead = 1, .heard_freely_lead = 3});
    struct Case {
        const char* freely;
        std::vector<std::string> heard;
    };
    for (const Case& c : std::vector<Case>{{"ah", {"r"}}, {"you", {"u"}}, {"bar", {"o"}}}) {
        ToldHearing hearing({{"a", -6}, {"ay", -7}, {"o", -2.5}, {c.freely, -1}}, c.freely);
        const Judgement judgement = judge.judge(hearing, {"a"});
        EXPECT_FALSE(judgement.as_expected) << c.freely;
        EXPECT_EQ(judgement.heard, c.heard) << c.freely;
    }
    // In place of a word, words are named as they were heard.
    ToldHearing hearing({{"are you", -1}, {"cat", -6}, {"o", -2.5}}, "are you");
    EXPECT_THAT(judge.judge(hearing, {"cat"}).heard, ElementsAre("are", "you"));
}

TEST(Judge, WhatANetworkWroteDownWithWordsNoDictionaryKnowsIsARivalWhereItIsSpeltFarFromTheWords)
{
    // "Umbrella" said for "lemon", written down as "i'm brahla": weighed only against the other fruit, it was taken.
    const Pronunciations dictionary(read_file(speech_dictionary_path()).value_or(""));
    constexpr Margins writes_words{.lead = 1, .heard_freely_lead = 3, .heard_unknown_words_rival = true};
    struct Case {
        const char* freely;
        std::vector<std::string> expected;
        Margins margins;
        std::vector<std::string> heard;
    };
    for (const Case& c : std::vector<Case>{
             {"i'm brahla", {"lemon"}, writes_words, {"i'm", "brahla"}},
             {"i'm brahla", {"lemon"}, {.lead = 1, .heard_freely_lead = 3}, {"lemon"}},
             // The words she was asked for, spelt otherwise, as a name may be, or as figures.
             {"lemin", {"lemon"}, writes_words, {"lemon"}},
             {"zavoo", {"zavu"}, writes_words, {"zavu"}},
             {"2", {"two"}, writes_words, {"two"}},
             // A letter is written in too many ways.
             {"ech", {"h"}, writes_words, {"h"}},
         }) {
        ToldHearing hearing({{"lemon", -6}, {"zavu", -6}, {"two", -6}, {"h", -6}, {"melon", -9}, {c.freely, -1}},
                            c.freely);
        const Judgement judgement = Judge(dictionary, {}, c.margins).judge(hearing, c.expected, {"melon"});
        EXPECT_EQ(judgement.as_expected, c.heard == c.expected) << c.freely;
        EXPECT_EQ(judgement.heard, c.heard) << c.freely;
    }
}

} // namespace
} // namespace wb
