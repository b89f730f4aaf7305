#pragma once

// What the bulk uploader tells the upload panel. Without a panel these do nothing.
namespace wb {

void show_accounts_uploaded(int accounts);
void show_upload_finished();
void show_upload_failed();

} // namespace wb
