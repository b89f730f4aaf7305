#pragma once

#include "runtime/json.hpp"

namespace wb {

/// All that the device holds of the record's account, as "bulkUpdateData.php" takes it. What cannot be read is "".
Json account_data_blob(int index);

} // namespace wb
