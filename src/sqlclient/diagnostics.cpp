// The diagnostics area of the last statement. It lives in fixed storage, so
// that clearing and filling it on the per-row path never allocates.
#include "sqlclient/diagnostics.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "sqlclient/runtime.hpp"
#include "sqlclient/sqlcodes.hpp"

namespace {

constexpr int kMaxExceptions = 8;
constexpr int kMaxMessage = 1024;

struct DiagException {
  int code;                   // the exception's SQLCODE
  char state[6];              // its SQLSTATE with the terminator
  char message[kMaxMessage];  // the engine's message, cut to fit
  int parameter;              // the parameter at fault, from 1; 0 for none
};

struct DiagArea {
  int code = kSqlOk;                         // SQLCODE of the statement
  char state[6] = "00000";                   // SQLSTATE of the statement
  int count = 0;                             // exceptions raised
  DiagException exceptions[kMaxExceptions];  // the first kMaxExceptions of them
};

DiagArea diag;

void copy_state(char target[6], const char* state) {
  std::size_t length = state == nullptr ? 0 : strnlen(state, 5);
  std::memcpy(target, state == nullptr ? "" : state, length);
  std::memset(target + length, '0', 5 - length);
  target[5] = '\0';
}

}  // namespace

void diag_clear() {
  diag.code = kSqlOk;
  // Every runtime call starts here: the fixed state without copy_state's scan.
  std::memcpy(diag.state, "00000", sizeof "00000");
  diag.count = 0;
}

void diag_set_state(const char* sqlstate) {
  if (diag.count == 0) copy_state(diag.state, sqlstate);
}

void diag_no_data() {
  if (diag.count != 0) return;
  diag.code = kSqlNoData;
  copy_state(diag.state, "02000");
}

void diag_raise(int code, const char* sqlstate, const char* format, ...) {
  if (diag.count == 0) {
    diag.code = code;
    copy_state(diag.state, sqlstate);
  }
  // Exceptions beyond the area's room are counted out: the first ones name
  // the cause, the later ones mostly follow from it.
  if (diag.count == kMaxExceptions) return;
  DiagException& entry = diag.exceptions[diag.count++];
  entry.code = code;
  entry.parameter = 0;
  copy_state(entry.state, sqlstate);
  va_list args;
  va_start(args, format);
  int written = std::vsnprintf(entry.message, sizeof entry.message, format, args);
  va_end(args);
  if (written < 0) entry.message[0] = '\0';
}

void diag_set_parameter(int parameter) {
  for (int i = 0; i < diag.count; ++i) {
    if (diag.exceptions[i].parameter == 0) diag.exceptions[i].parameter = parameter;
  }
}

int diag_parameter() {
  return diag.count == 0 ? 0 : diag.exceptions[0].parameter;
}

int sql_get_diagnostics_parameter(int number) {
  return number < 1 || number > diag.count ? 0 : diag.exceptions[number - 1].parameter;
}

int sqlcode() {
  return diag.code;
}

const char* sqlstate() {
  return diag.state;
}

int sql_get_diagnostics_count() {
  return diag.count;
}

void sql_get_diagnostics_exception(int number, std::int32_t* code, char sqlstate[6],
                                   char message[256], std::int32_t* message_length) {
  if (number < 1 || number > diag.count) {
    *code = 0;
    copy_state(sqlstate, "00000");
    message[0] = '\0';
    *message_length = 0;
    return;
  }
  const DiagException& entry = diag.exceptions[number - 1];
  *code = entry.code;
  copy_state(sqlstate, entry.state);
  std::size_t length = std::min<std::size_t>(std::strlen(entry.message), 255);
  std::memcpy(message, entry.message, length);
  message[length] = '\0';
  *message_length = static_cast<std::int32_t>(length);
}
