#pragma once

#include "runtime/object.hpp"

#include <string>
#include <vector>

namespace wb {

/// Evaluates the value formula of every card of the loot table, so that the interpreter reports one that it cannot
/// read. It applies no reward, and formulas can call only the interpreter's own fixed functions. Cheat action 128
/// runs it.
class tst_loot_formula_checker : public Kind<tst_loot_formula_checker> {
public:
    enum Event { check = 0 };

    int action_id = -1;
    int total_card = 0;
    std::string formula;
    double result = 0;
    std::vector<int> failed; ///< The cards whose formula the interpreter could not read in the last check.

private:
    void on_create() override;
    void on_user_event(int event) override;
};

} // namespace wb
