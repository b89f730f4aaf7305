#pragma once

#include "data/xml/xml.hpp"

// The registry as a document, for the few operations that move whole records.
namespace wb {

/// Empty while there is no `_meta`.
Xml registry_document();

std::string record_path(int index);

/// Writes accounts.xml, now or at the end of the running RegistryBatch. False when the file was refused, or its last
/// save failed.
bool save_registry();

/// Makes the target record a copy of the source record, with every key it has. Nothing is saved.
void copy_xml_account_data(const Xml& source, int source_index, const Xml& target, int target_index);

/// Copies the device-wide keys, except the count and the last record shown. Nothing is saved.
void scp_copy_shared_config_account_data(const Xml& source, const Xml& target);

/// Makes the target's records and keys a copy of the source's, in place, so that handles to it stay good.
/// Nothing is saved.
void copy_whole_registry(const Xml& source, const Xml& target);

} // namespace wb
