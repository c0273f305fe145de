// The embedded engine: SQLite and one GeoPackage file behind the runtime
// interface.
//
// Files of this folder, from the bottom up (a file with its header is one
// entry); each includes only those before it (scripts/file_order.py). The
// connection's state is the bottom: most files implement what it declares.
//   embedded_state embedded_byte_lock embedded_target embedded_claim
//   external_sort spatial_references_seed embedded_errors embedded_trace
//   embedded_vfs embedded_values embedded_catalogue embedded_layers
//   embedded_kept_envelopes embedded_load_lock embedded_lock_wait
//   embedded_place embedded_built_indexes embedded_rtree rtree_packing
//   embedded_rtree_bulk embedded_sql embedded_dialect embedded_engine
#pragma once

#include "sqlclient/engine.hpp"

namespace embedded {

extern const DbEngine engine;

}  // namespace embedded
