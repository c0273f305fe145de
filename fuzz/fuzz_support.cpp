/*
 * Turns report_fatal into an exception that run_to_fatal catches, and wraps input bytes in a stdio
 * stream that MemoryFile closes.
 */
#include "fuzz_support.hpp"

#include <cstdio>
#include <cstdlib>

#include "base/messages.hpp"

namespace {

struct FatalEnd {};

// Throwing keeps the hook's duty not to return, and the unwinding also destroys report_fatal's
// message buffer.
[[noreturn]] void unwind_fatal_end(const char*) {
  throw FatalEnd{};
}

}  // namespace

bool run_to_fatal(const std::function<void()>& code) {
  set_fatal_hook(unwind_fatal_end);
  try {
    code();
  } catch (const FatalEnd&) {
    return false;
  }
  return true;
}

MemoryFile::MemoryFile(const std::uint8_t* data, std::size_t size, const char* name) {
  // fmemopen refuses a buffer of size 0.
  file.stream = size == 0 ? std::fopen("/dev/null", "rb")
                          : fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (file.stream == nullptr) std::abort();
  file.name = name;
}

MemoryFile::~MemoryFile() {
  std::fclose(file.stream);
}
