// The settings of the run as the log records them.
#pragma once

#include "base/text_buffer.hpp"

// Replaces the buffer's content by one line per switch given, in a fixed
// order; the password shows as eight asterisks.
void format_settings_echo(TextBuffer& buffer);
