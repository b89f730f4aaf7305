/*
 * Tries the value formula of each loot card, from 1 to the count in the table's meta node, and
 * collects the numbers of those that give no value. `check` empties `failed` first, so it
 * describes one run.
 */
#include "screens/debug/formula_checker.hpp"

#include "core/text.hpp"
#include "data/_meta.hpp"
#include "runtime/log.hpp"
#include "runtime/values.hpp"
#include "town/formula_variables.hpp"

#include <fmt/format.h>

namespace wb {

void tst_loot_formula_checker::on_create()
{
    if (count<tst_loot_formula_checker>() > 1) destroy();
}

void tst_loot_formula_checker::on_user_event(int event)
{
    if (event != check) return;
    const Xml& cards = the<_meta>().card_reward_data;
    total_card = xml_int(cards, "root.Loot.Meta.C");
    failed.clear();
    for (int card = 1; card <= total_card; ++card) {
        formula = scp_xml_get_node_data(cards, fmt::format("root.Loot.C{}.Value_Formula", card));
        log_info(fmt::format("Current Card ID - {} - Current formula = {}", card, formula));
        // A formula with "SWAP" is not tried: its card stays out of `failed`, and `result` keeps
        // its former value.
        if (contains_text(formula, "SWAP")) continue;
        const std::optional<double> value = try_formula(formula, current_formula_variables());
        if (!value) failed.push_back(card);
        result = value.value_or(0);
    }
}

} // namespace wb
