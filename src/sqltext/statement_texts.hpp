// Every SQL text that mapfeed composes, each replacing the buffer's content.
#pragma once

#include "base/text_buffer.hpp"

// The statements name the table's indexes and primary key after the table,
// with the suffixes _ix1, _ix2 and _pk: the longest name built from it.
inline constexpr const char* kLongestTableNameSuffix = "_ix1";

void compose_drop_table(TextBuffer& buffer);
void compose_catalogue_delete(TextBuffer& buffer);
void compose_create_table(TextBuffer& buffer);
void compose_catalogue_insert(TextBuffer& buffer);
void compose_insert(TextBuffer& buffer);
void compose_lock_table(TextBuffer& buffer);
void compose_select_max_row_id(TextBuffer& buffer);
void compose_btree_index(TextBuffer& buffer);
void compose_primary_key(TextBuffer& buffer);
void compose_rtree_index(TextBuffer& buffer);
void compose_update_statistics(TextBuffer& buffer);
