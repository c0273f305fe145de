// This run's own command line as a message prints it for the user to paste:
// the program as it was started and the switches as they were typed, with
// the changes the next step needs, each word quoted for a POSIX shell. No
// password is ever part of it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// What a printed command changes of this run's switches: the switch's value
// replaced where it stands, or the switch added at the end when the run was
// not given it; or the switch removed.
struct SwitchChange {
  const char* name;                  // as typed, e.g. "-o", "-srid"
  std::optional<std::string> value;  // none for a switch that takes no value
  bool remove = false;
};

// The parser's record of the command line: the program as started, then each
// switch it read with its value (nullptr when it takes none) in the order
// typed. Keeps no password: -p keeps the placeholder below, and a server URI
// is kept without its passwords, which libpq then takes from PGPASSWORD or
// .pgpass.
void keep_program_name(const char* program);
void keep_switch(const char* name, const char* value);

// What a printed command shows in place of the password: the shell fills it
// in from PGPASSWORD, where libpq would also look for it.
inline constexpr const char* kPasswordPlaceholder = "\"$PGPASSWORD\"";

// This run's command with `changes` applied.
std::string format_command(std::span<const SwitchChange> changes = {});

// A command of another program that sits beside this one (mapfeed-srs): the
// switches of this run that `kept` names, in their order, with `changes`.
std::string format_companion_command(const char* program, std::span<const char* const> kept,
                                     std::span<const SwitchChange> changes = {});

// One word as a POSIX shell reads it back unchanged: as it is when it holds
// only characters no shell treats specially, else in single quotes, a
// single quote inside written '\''.
std::string shell_quoted(std::string_view word);
