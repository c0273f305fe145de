// ALLOCATE, DESCRIBE INPUT, SET, DEALLOCATE DESCRIPTOR and EXECUTE ... USING
// SQL DESCRIPTOR.
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/runtime.hpp"
#include "sqlclient/runtime_state.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

// Items count from 1: with room for 3, items 1 to 3 map to indexes 0 to 2, while 0 and 4 raise.
// The limit is the room allocated, not the count, so an item can be set that was never described.
DescriptorItem* find_item(NamedDescriptor* descriptor, int item) {
  if (item < 1 || static_cast<std::size_t>(item) > descriptor->items.size()) {
    diag_raise(kSqlBadItem, "07009", "Item %d is outside descriptor %s (1 to %zu)", item,
               descriptor->name.c_str(), descriptor->items.size());
    return nullptr;
  }
  return &descriptor->items[static_cast<std::size_t>(item - 1)];
}

// The statement and descriptor of an EXECUTE ... USING; false after raising
// the error of a name not bound.
bool find_execution(const char* statement, const char* descriptor, NamedStatement** prepared,
                    NamedDescriptor** named) {
  *prepared = find_statement(statement);
  // Stops at the first unbound name, so one call raises one error, the statement's before the
  // descriptor's.
  if (*prepared == nullptr) return false;
  *named = find_descriptor(descriptor);
  return *named != nullptr;
}

}  // namespace

void sql_allocate_descriptor(const char* descriptor, int max_items) {
  diag_clear();
  // No connection is required: descriptors are not tied to one. release_connection_objects leaves
  // them alone, so they outlast a DISCONNECT until they are deallocated.
  if (name_in_use(descriptor)) return;
  if (max_items < 1) {
    diag_raise(kSqlBadItem, "07009", "A descriptor needs room for at least one item, not %d",
               max_items);
    return;
  }
  auto* named = new NamedDescriptor{descriptor, {}, 0};
  // All items are made here and their number does not change afterwards, so a pointer to an item
  // stays valid until the descriptor is deallocated.
  named->items.resize(static_cast<std::size_t>(max_items));
  runtime_state.descriptors.push_back(named);
}

void sql_describe_input(const char* statement, const char* descriptor) {
  diag_clear();
  NamedStatement* prepared = find_statement(statement);
  if (prepared == nullptr) return;
  NamedDescriptor* named = find_descriptor(descriptor);
  if (named == nullptr) return;
  // Checked before any item is touched, so a descriptor that is too small keeps its earlier items
  // and count.
  if (prepared->params.size() > named->items.size()) {
    diag_raise(kSqlBadItem, "07009", "Statement %s has %zu parameters, descriptor %s holds %zu",
               statement, prepared->params.size(), descriptor, named->items.size());
    return;
  }
  for (std::size_t i = 0; i < prepared->params.size(); ++i) {
    DescriptorItem& item = named->items[i];
    // Starts each described item afresh, so that no value, indicator or variable pointer from an
    // earlier statement is taken for this one's. Items beyond the parameters keep what they held,
    // but the new count excludes them.
    item = DescriptorItem{};
    item.described = prepared->params[i];
    // The described length is the item's starting LENGTH; a later SET without a length leaves it
    // in place.
    item.length = prepared->params[i].length;
  }
  // This can lower the count: a descriptor that held 5 items and is described for 2 parameters
  // counts 2.
  named->count = static_cast<int>(prepared->params.size());
}

void sql_deallocate_descriptor(const char* descriptor) {
  diag_clear();
  NamedDescriptor* named = find_descriptor(descriptor);
  if (named == nullptr) return;
  // Taken off the list before the delete, so that no lookup can meet a freed object.
  std::erase(runtime_state.descriptors, named);
  delete named;
}

void sql_set_descriptor_value(const char* descriptor, int item, std::int16_t indicator,
                              HostType type, const void* data, std::int32_t length) {
  diag_clear();
  NamedDescriptor* named = find_descriptor(descriptor);
  if (named == nullptr) return;
  DescriptorItem* target = find_item(named, item);
  if (target == nullptr) return;
  store_item_value(target, indicator, type, data, length);
  // SET only raises the count: item 3 set first makes it 3, and item 1 set after it leaves it at
  // 3.
  if (item > named->count) named->count = item;
}

// Unlike the diagnostics calls this resets SQLCODE, so read the last statement's result first. A 0
// may mean an empty descriptor or an unknown name; SQLCODE tells the two apart.
int sql_descriptor_count(const char* descriptor) {
  diag_clear();
  NamedDescriptor* named = find_descriptor(descriptor);
  return named == nullptr ? 0 : named->count;
}

// The pointer leads into the descriptor's own storage: later SET and DESCRIBE calls change what it
// shows, and deallocation ends it. nullptr comes with an error raised.
const DescriptorItem* sql_descriptor_item(const char* descriptor, int item) {
  diag_clear();
  NamedDescriptor* named = find_descriptor(descriptor);
  return named == nullptr ? nullptr : find_item(named, item);
}

void sql_execute_using(const char* statement, const char* descriptor) {
  diag_clear();
  NamedStatement* prepared = nullptr;
  NamedDescriptor* named = nullptr;
  if (!find_execution(statement, descriptor, &prepared, &named)) return;
  // The null pointer and 0 say that there are no output variables; results are fetched through
  // sql_execute_into or sql_select_into.
  runtime_state.engine->execute(runtime_state.connection, prepared->engine_statement,
                                named->items.data(), named->count, nullptr, 0);
}

void sql_insert_row(const char* statement, const char* descriptor, std::int32_t tag) {
  diag_clear();
  NamedStatement* prepared = nullptr;
  NamedDescriptor* named = nullptr;
  if (!find_execution(statement, descriptor, &prepared, &named)) return;
  runtime_state.engine->insert_row(runtime_state.connection, prepared->engine_statement,
                                   named->items.data(), named->count, tag);
}

int sql_next_failed_row(bool wait, std::int32_t* tag) {
  // No diag_clear: a call that finds nothing leaves the last statement's
  // diagnostics for the caller that is still reporting them.
  if (runtime_state.engine == nullptr) return 0;
  return runtime_state.engine->next_failed_row(runtime_state.connection, wait, tag);
}
