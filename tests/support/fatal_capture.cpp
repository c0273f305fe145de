/*
 * Installs a fatal hook that throws, so that a fatal report unwinds out of the code under test.
 */
#include "support/fatal_capture.hpp"

#include "base/messages.hpp"

namespace {

// A type of its own keeps the catch from swallowing other exceptions.
struct FatalEnd {
  std::string message;
};

[[noreturn]] void throw_fatal_end(const char* message) {
  throw FatalEnd{message};
}

}  // namespace

std::string fatal_message_of(const std::function<void()>& code) {
  set_fatal_hook(throw_fatal_end);
  std::string message;
  try {
    code();
  } catch (const FatalEnd& end) {
    message = end.message;
  }
  set_fatal_hook(nullptr);
  return message;
}
