#pragma once

#include "drive/driver.hpp"

namespace wb {

/// What follows a command's name on its line.
class Arguments {
public:
    explicit Arguments(std::string_view text);

    bool empty() const { return left.empty(); }
    bool next_is_quoted() const { return left.starts_with('"'); }
    bool next_is_number() const;

    /// Each of these takes the next argument, or throws DriveError.
    std::string word();
    double number();
    Vec2 point();
    const Type& type();

    /// Everything that is left, without the quotes round it if it has any.
    std::string rest();

private:
    std::string left;
};

} // namespace wb
