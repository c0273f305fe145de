// Variable-length host buffers: the geometry payload of each row and the text
// that a function returns. Their storage belongs to the runtime.
#pragma once

#include <cstdint>

struct DbkVar {
  unsigned char* data = nullptr;  // storage, or nullptr while none is allocated
  std::int32_t capacity = 0;      // bytes of storage
  std::int32_t length = 0;        // bytes of data
  std::int32_t flag = 0;          // 0: the caller allocates; 1: the runtime allocates on receipt
  bool prepared = false;          // set by dbk_var_prepare
};

// Each returns a negative value on failure and 0 or more on success.
int dbk_var_flag(DbkVar* var, int flag);
int dbk_var_alloc(DbkVar* var, std::int32_t size);
int dbk_var_setlen(DbkVar* var, std::int32_t length);
int dbk_var_dealloc(DbkVar* var);
// Readies a buffer before it is bound or receives a value.
int dbk_var_prepare(DbkVar* var);
// The data space, or nullptr when none is allocated.
void* dbk_var_getdata(DbkVar* var);

// Engines store a received value (a function's result) through this call.
// A buffer without storage, or one whose flag asks the runtime to allocate,
// gets storage of the value's size; a zero byte follows the data, so that a
// text value can be read as a C text. Returns a negative value when the
// caller's own storage is too small or memory runs out.
int dbk_var_receive(DbkVar* var, const void* data, std::int32_t length);
