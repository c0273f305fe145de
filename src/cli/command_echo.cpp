#include "cli/command_echo.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/text_helpers.hpp"
#include "cli/command_line.hpp"
#include "sqlclient/connect_target.hpp"

namespace {

struct KeptSwitch {
  std::string name;
  std::optional<std::string> value;
  bool quote_value = true;  // false for the password placeholder, which the shell expands
};

struct KeptCommandLine {
  std::string program;
  std::vector<KeptSwitch> switches;
};

KeptCommandLine kept_command_line;

bool equal(std::string_view first, const char* second) {
  return dbk_text_compare(std::string(first).c_str(), second) == 0;
}

// Bytes that no POSIX shell treats specially anywhere in a word. "=" is left
// out, as a first word holding one is read as an assignment, and "~" as it
// expands at the start of a word.
bool needs_no_quotes(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= '0' && byte <= '9') || (byte != 0 && std::strchr("_-+.,/:@%", byte) != nullptr);
}

// The server text with each password cut out along with what marks it: the
// ":" before it in front of the host, or the whole password=... parameter.
std::string server_without_passwords(const std::string& server) {
  std::string text = server;
  const std::vector<TextSpan> spans = server_password_spans(server);
  for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
    std::size_t begin = span->begin;
    std::size_t end = span->begin + span->length;
    if (begin > 0 && text[begin - 1] == ':') {
      --begin;
    } else {
      begin = text.find_last_of("?&", begin);
      if (begin == std::string::npos) continue;
      // The parameter's separator goes with it, unless it is the "?" that
      // the next parameter needs.
      if (text[begin] == '?') {
        ++begin;
        if (end < text.size() && text[end] == '&') ++end;
      }
    }
    text.erase(begin, end - begin);
  }
  if (!text.empty() && text.back() == '?') text.pop_back();
  return text;
}

void append_word(std::string& command, std::string_view word, bool quote = true) {
  if (!command.empty()) command += ' ';
  command += quote ? shell_quoted(word) : std::string(word);
}

bool is_named(std::string_view name, std::span<const char* const> names) {
  return std::any_of(names.begin(), names.end(),
                     [&](const char* candidate) { return equal(name, candidate); });
}

// `kept` empty keeps every switch.
std::string formatted(const std::string& program, std::span<const char* const> kept,
                      std::span<const SwitchChange> changes) {
  std::vector<KeptSwitch> switches;
  for (const KeptSwitch& given : kept_command_line.switches)
    if (kept.empty() || is_named(given.name, kept)) switches.push_back(given);
  for (const SwitchChange& change : changes) {
    auto found = std::find_if(switches.begin(), switches.end(), [&](const KeptSwitch& given) {
      return equal(given.name, change.name);
    });
    if (change.remove) {
      if (found != switches.end()) switches.erase(found);
    } else if (found != switches.end()) {
      *found = KeptSwitch{found->name, change.value};
    } else {
      switches.push_back(KeptSwitch{change.name, change.value});
    }
  }
  std::string command;
  append_word(command, program);
  for (const KeptSwitch& given : switches) {
    append_word(command, given.name);
    if (given.value) append_word(command, *given.value, given.quote_value);
  }
  return command;
}

}  // namespace

// A process started with no argument vector at all has no name of its own.
void keep_program_name(const char* program) {
  kept_command_line = KeptCommandLine{program != nullptr ? program : kProgramName, {}};
}

void keep_switch(const char* name, const char* value) {
  KeptSwitch kept{name, std::nullopt};
  if (equal(name, "-p")) {
    kept.value = kPasswordPlaceholder;
    kept.quote_value = false;
  } else if (value != nullptr) {
    kept.value = equal(name, "-s") ? server_without_passwords(value) : std::string(value);
  }
  kept_command_line.switches.push_back(std::move(kept));
}

std::string format_command(std::span<const SwitchChange> changes) {
  return formatted(kept_command_line.program, {}, changes);
}

// The companion is looked for where this program was started from: the
// directory of its path, or the search path when it was started by name.
std::string format_companion_command(const char* program, std::span<const char* const> kept,
                                     std::span<const SwitchChange> changes) {
  const std::string& own = kept_command_line.program;
  const std::size_t slash = own.rfind('/');
  const std::string path =
      slash == std::string::npos ? program : own.substr(0, slash + 1) + program;
  return formatted(path, kept, changes);
}

std::string shell_quoted(std::string_view word) {
  if (!word.empty() && std::all_of(word.begin(), word.end(), [](char byte) {
        return needs_no_quotes(static_cast<unsigned char>(byte));
      }))
    return std::string(word);
  std::string quoted = "'";
  for (const char byte : word) {
    if (byte == '\'') {
      quoted += "'\\''";
    } else {
      quoted += byte;
    }
  }
  quoted += '\'';
  return quoted;
}
