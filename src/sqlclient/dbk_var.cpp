// Variable-length host buffers. Their storage is plain malloc memory owned by
// the buffer record until dbk_var_dealloc.
#include "sqlclient/dbk_var.hpp"

#include <cstdlib>
#include <cstring>

int dbk_var_flag(DbkVar* var, int flag) {
  if (var == nullptr || (flag != 0 && flag != 1)) return -1;
  var->flag = flag;
  return 0;
}

// Replaces any storage without copying its contents, so a pointer from dbk_var_getdata is dead
// afterwards. The old block is freed only once the new one exists: a failure leaves the buffer as
// it was.
int dbk_var_alloc(DbkVar* var, std::int32_t size) {
  if (var == nullptr || size < 0) return -1;
  // One byte more than asked keeps room for the terminator of a text value.
  auto* storage = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(size) + 1));
  if (storage == nullptr) return -1;
  std::free(var->data);
  var->data = storage;
  var->capacity = size;
  var->length = 0;
  return 0;
}

// Sets the count alone and writes no terminator.
int dbk_var_setlen(DbkVar* var, std::int32_t length) {
  if (var == nullptr || var->data == nullptr || length < 0 || length > var->capacity) return -1;
  var->length = length;
  return 0;
}

int dbk_var_dealloc(DbkVar* var) {
  if (var == nullptr) return -1;
  std::free(var->data);
  var->data = nullptr;
  var->capacity = 0;
  var->length = 0;
  return 0;
}

int dbk_var_prepare(DbkVar* var) {
  if (var == nullptr) return -1;
  var->prepared = true;
  return 0;
}

void* dbk_var_getdata(DbkVar* var) {
  return var == nullptr ? nullptr : var->data;
}

int dbk_var_receive(DbkVar* var, const void* data, std::int32_t length) {
  if (var == nullptr || length < 0) return -1;
  // Storage missing altogether is allocated even under flag 0; after that, flag 0 holds the buffer
  // to its capacity. With capacity 10, a value of 12 bytes fails under flag 0 and reallocates
  // under flag 1.
  bool runtime_allocates = var->data == nullptr || var->flag == 1;
  if (var->data == nullptr || length > var->capacity) {
    if (!runtime_allocates || dbk_var_alloc(var, length) < 0) return -1;
  }
  // A value of no bytes may come with a null pointer, which memcpy must not get.
  if (length > 0) std::memcpy(var->data, data, static_cast<std::size_t>(length));
  var->data[length] = '\0';
  var->length = length;
  return 0;
}
