// Named statements, cursors and descriptors, and the copy of values into
// descriptor items.
#include <cstring>

#include "sqlclient/dbk_var.hpp"
#include "sqlclient/diagnostics.hpp"
#include "sqlclient/runtime_state.hpp"
#include "sqlclient/sqlcodes.hpp"

RuntimeState& runtime_state = *new RuntimeState;

namespace {

// Reports an unbound name by nullptr alone, because name_in_use needs to find nothing without an
// error; find_or_raise adds the error for the lookups.
template <typename Named>
Named* find_named(const std::vector<Named*>& objects, const char* name) {
  // One pass over the two texts: every row names its descriptor and
  // statement, and std::string's comparison would measure `name` first.
  for (Named* object : objects) {
    // The comparison is exact, so "istmt" and "Istmt" are two different names.
    if (std::strcmp(object->name.c_str(), name) == 0) return object;
  }
  return nullptr;
}

template <typename Named>
Named* find_or_raise(const std::vector<Named*>& objects, const char* name, const char* kind) {
  // A null name is caught here, before strcmp could read it, and is reported as "(none)".
  Named* found = name == nullptr ? nullptr : find_named(objects, name);
  if (found == nullptr) {
    diag_raise(kSqlUnknownName, "26000", "Unknown %s name: %s", kind,
               name == nullptr ? "(none)" : name);
  }
  return found;
}

// The number of bytes to copy for a type of fixed size. Text and var_buffer have none and give 0;
// store_item_value deals with both before it asks.
std::size_t host_value_size(HostType type) {
  switch (type) {
    case HostType::int16:
      return sizeof(std::int16_t);
    case HostType::int32:
      return sizeof(std::int32_t);
    case HostType::float64:
      return sizeof(double);
    case HostType::date:
      return sizeof(DateValue);
    case HostType::boolean:
      return 1;
    case HostType::text:
    case HostType::var_buffer:
      break;
  }
  return 0;
}

}  // namespace

NamedStatement* find_statement(const char* name) {
  return require_connection() ? find_or_raise(runtime_state.statements, name, "statement")
                              : nullptr;
}

NamedCursor* find_cursor(const char* name) {
  return require_connection() ? find_or_raise(runtime_state.cursors, name, "cursor") : nullptr;
}

NamedDescriptor* find_descriptor(const char* name) {
  return find_or_raise(runtime_state.descriptors, name, "descriptor");
}

bool name_in_use(const char* name) {
  if (find_named(runtime_state.statements, name) == nullptr &&
      find_named(runtime_state.cursors, name) == nullptr &&
      find_named(runtime_state.descriptors, name) == nullptr) {
    return false;
  }
  diag_raise(kSqlNameInUse, "42710", "The name %s is already in use", name);
  return true;
}

bool require_connection() {
  if (runtime_state.engine != nullptr) return true;
  diag_raise(kSqlNotConnected, "08003", "No connection is open");
  return false;
}

void release_connection_objects() {
  const DbEngine* engine = runtime_state.engine;
  // Cursors go before statements, since each was opened on a prepared statement that must still
  // exist when it is closed. A cursor that is not open has nothing in the engine to release.
  for (NamedCursor* cursor : runtime_state.cursors) {
    if (cursor->open_cursor != nullptr)
      engine->close_cursor(runtime_state.connection, cursor->open_cursor);
    delete cursor;
  }
  runtime_state.cursors.clear();
  for (NamedStatement* statement : runtime_state.statements) {
    engine->free_statement(runtime_state.connection, statement->engine_statement);
    delete statement;
  }
  runtime_state.statements.clear();
}

bool store_item_value(DescriptorItem* item, std::int16_t indicator, HostType type, const void* data,
                      std::int32_t length) {
  // Only 0 (a value) and -1 (NULL) are accepted. The test comes before any change, so a refused
  // indicator leaves the item as it was.
  if (indicator != 0 && indicator != -1) {
    diag_raise(kSqlBadItem, "22010", "Invalid indicator value %d", indicator);
    return false;
  }
  item->indicator = indicator;
  item->host_type = type;
  // Drops the variable of an earlier call, so that an item reused for a plain value does not still
  // point to it.
  item->var = nullptr;
  // A negative length keeps the one the item has, from DESCRIBE INPUT or an earlier SET.
  if (length >= 0) item->length = length;
  // For NULL the data pointer is not looked at and may be nullptr.
  if (indicator == -1) {
    item->data.clear();
    return true;
  }
  if (data == nullptr) {
    diag_raise(kSqlBadItem, "07002", "A value without data");
    return false;
  }
  if (type == HostType::var_buffer) {
    // Only the pointer is kept, not the contents: the variable must stay alive and unchanged until
    // the statement that uses the item has read it.
    item->var = static_cast<const DbkVar*>(data);
    item->data.clear();
    return true;
  }
  if (type == HostType::text) {
    // A text is read up to its terminator, and never past a LENGTH given.
    const char* text = static_cast<const char*>(data);
    // With length 3, "abcdef" is stored as "abc"; with length 10 all six characters are. A length
    // of 0 sets no limit here, so the text is read to its terminator.
    std::size_t size =
        length > 0 ? strnlen(text, static_cast<std::size_t>(length)) : std::strlen(text);
    item->data.assign(text, size);
    return true;
  }
  // The raw bytes in the host's own layout; a reader must use host_type to turn them back into a
  // value.
  item->data.assign(static_cast<const char*>(data), host_value_size(type));
  return true;
}
