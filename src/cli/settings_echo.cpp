/*
 * Turns the global run settings into aligned text, reading them without changing them. The mode
 * opens the text, and each later setting adds its part only when its own flag is set, so an option
 * left out leaves no blank line.
 */
#include "cli/settings_echo.hpp"

#include "cli/run_settings.hpp"
#include "sqlclient/connect_target.hpp"

void format_settings_echo(TextBuffer& buffer) {
  const RunSettings& s = run_settings;
  // This call must come first because it starts the text afresh, while the later ones append.
  // Those put their newline in front, so the result ends without one. The width of 10 right-aligns
  // the switch: "-o" gets eight spaces before it.
  text_format(buffer, "%10s %s", "-o", s.mode.c_str());
  if (s.names_given)
    text_append(buffer, "\n%10s %s,%s", "-l", s.tabname.c_str(), s.colname.c_str());
  if (s.filename_given) text_append(buffer, "\n%10s %s", "-f", s.filename.c_str());
  if (s.database_given) text_append(buffer, "\n%10s %s", "-D", s.database.c_str());
  // The server goes through masked_server first, unlike the database and user names, which are
  // written as they stand.
  if (s.server_given) text_append(buffer, "\n%10s %s", "-s", masked_server(s.server).c_str());
  if (s.username_given) text_append(buffer, "\n%10s %s", "-u", s.username.c_str());
  // The password's length is a secret too.
  if (s.password_given) text_append(buffer, "\n%10s %s", "-p", "********");
  if (s.begin_row_given) text_append(buffer, "\n%10s %i", "-b", s.begin_row);
  if (s.end_row_given) text_append(buffer, "\n%10s %i", "-e", s.end_row);
  if (s.commit_interval_given) text_append(buffer, "\n%10s %i", "-c", s.commit_interval);
  if (s.dbspace_given) text_append(buffer, "\n%10s %s", "-in", s.dbspace.c_str());
  if (s.sbspace_list_given) text_append(buffer, "\n%10s %s", "-put", s.sbspace_list.c_str());
  if (s.initial_extent_size_given) text_append(buffer, "\n%10s %i", "-ext", s.initial_extent_size);
  if (s.next_extent_size_given) text_append(buffer, "\n%10s %i", "-next", s.next_extent_size);
  if (s.insert_cursor) text_append(buffer, "\n%10s", "-ic");
  if (s.no_index) text_append(buffer, "\n%10s", "-noidx");
  // The .prj choice wins: with both flags set, the line reads "prj" and the number in srid is not
  // shown.
  if (s.srid_from_prj) {
    text_append(buffer, "\n%10s %s", "-srid", "prj");
  } else if (s.srid_given) {
    text_append(buffer, "\n%10s %i", "-srid", s.srid);
  }
  if (s.log_enabled) {
    text_append(buffer, "\n%10s", "-log");
    // No newline here, so the directory lands on the same line as its switch.
    if (s.log_directory_given) text_append(buffer, " %s", s.log_directory.c_str());
  }
  if (s.trace_enabled)
    text_append(buffer, "\n%10s %s,%s", "-trc", s.trace_file.c_str(), s.trace_level.c_str());
}
