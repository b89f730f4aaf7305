#pragma once

namespace wb {

/// Starts the bulk upload of every account on this device, or lets it go on.
void scp_upload_all_account_data();

} // namespace wb
