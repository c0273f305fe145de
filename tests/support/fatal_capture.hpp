// Runs code that may end the run through report_fatal, in the test process:
// the fatal message is caught instead of ending the process.
#pragma once

#include <functional>
#include <string>

// The message that `code` ended with, or "" when it returned normally.
std::string fatal_message_of(const std::function<void()>& code);
