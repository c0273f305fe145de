#include "driver/startup.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "base/messages.hpp"
#include "base/output_file.hpp"
#include "build_constants.hpp"
#include "cli/command_echo.hpp"
#include "cli/command_line.hpp"
#include "cli/run_settings.hpp"
#include "cli/settings_echo.hpp"
#include "load/rejected_records.hpp"
#include "load/run_state.hpp"
#include "load/run_summary.hpp"
#include "shapefile/code_page.hpp"
#include "shapefile/dbf_table.hpp"
#include "shapefile/projection_text.hpp"
#include "shapefile/shape_file_header.hpp"
#include "sqlclient/connect_target.hpp"

namespace {

// open_regular_file's reason for a file that is there but is not a regular
// file (a directory has the system's own, EISDIR).
constexpr int kNotRegularFile = -1;

// Only a regular file holds a data set file. A directory opens for reading
// on some systems; a named pipe in a shared folder would keep the run
// waiting for a writer, so the file is opened without waiting and looked at
// before anything is read. On failure `error` holds errno's reason, or
// kNotRegularFile.
std::FILE* open_regular_file(const std::string& name, int* error) {
  const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *error = errno;
    return nullptr;
  }
  struct stat info {};
  std::FILE* stream = nullptr;
  const bool examined = fstat(fd, &info) == 0;
  if (examined && !S_ISREG(info.st_mode)) {
    *error = S_ISDIR(info.st_mode) ? EISDIR : kNotRegularFile;
  } else if (!examined || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0 ||
             (stream = fdopen(fd, "rb")) == nullptr) {
    *error = errno;
  }
  if (stream == nullptr) close(fd);
  return stream;
}

// The lines after "File open failed for file %s." that say why, and for a
// missing index how to make it again from the shapes.
std::string open_failure_reason(int error, const char* suffix) {
  std::string reason = error == kNotRegularFile ? "Not a regular file." : std::strerror(error);
  if (error != kNotRegularFile) reason += ".";
  if (error == ENOENT && std::strcmp(suffix, ".shx") == 0) {
    reason += " GDAL makes the index again from the shapes:\n    SHAPE_RESTORE_SHX=YES ogrinfo " +
              shell_quoted(shp_file.name);
  }
  return reason;
}

[[noreturn]] void fail_to_open(const InputFile& file, int error, const char* suffix) {
  report_fatal("File open failed for file %s.\n\n%s", file.name.c_str(),
               open_failure_reason(error, suffix).c_str());
}

// A .prj or .cpg that is not there is no error, and nor is a symbolic link
// to nothing, which is named; one that is there but does not open ends the
// run as a required file does, since reading on without it would take the
// data set for one without a coordinate system or code page.
bool open_optional_file(InputFile& file, const char* suffix) {
  int error = 0;
  if (open_data_set_file(file, suffix, &error)) return true;
  if (error != ENOENT) fail_to_open(file, error, suffix);
  struct stat info {};
  if (lstat(file.name.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    std::error_code ignored;
    const std::string target = std::filesystem::read_symlink(file.name, ignored).string();
    report_console(
        "%s is a symbolic link to %s, which does not exist; the data set is read "
        "without it.",
        file.name.c_str(), target.c_str());
  }
  return false;
}

void open_log() {
  log_name = log_file_name();
  log_stream = open_output_file(log_name, OutputOpen::empty_first);
  if (log_stream == nullptr && output_open_refused(errno)) {
    report_fatal("File open failed for file %s: %s.", log_name.c_str(), output_open_failure(errno));
  }
  if (log_stream == nullptr) report_fatal("File open failed for file %s.", log_name.c_str());
}

// The .cpg file is read once, here, and closed again.
CodePage determine_data_set_code_page() {
  InputFile cpg_file;
  const bool cpg_present = open_optional_file(cpg_file, ".cpg");
  const CodePage page = determine_code_page(cpg_present ? &cpg_file : nullptr, dbf_file);
  keep_input_code_page(cpg_present ? &cpg_file : nullptr, page);
  if (cpg_present) std::fclose(cpg_file.stream);
  return page;
}

void log_shape_file_header(InputFile& file, ShapeFileHeader& header) {
  header = read_shape_file_header(file);
  format_shape_file_header(header, statement_text);
  report_log("Header info from %s ...\n\n%s", file.name.c_str(), statement_text.c_str());
}

// A core dump of the run (or a debugger of another process of the user)
// would show the password, which libpq also keeps for the whole connection:
// a run that was given one cannot be dumped or attached to.
void keep_passwords_out_of_core_dumps() {
  if (!run_settings.password_given && server_password_spans(run_settings.server).empty()) return;
  prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

// Old tools wrote the suffixes in capitals (NC.SHP), and a few in mixed case
// (NC.Shp): the file of a data set whose name carries the suffix in another
// letter case than the one asked for. The base name must match exactly. Of
// several, the first in byte order, which puts capitals first. Empty when
// there is none.
std::string name_in_other_case(const std::string& base, const char* suffix) {
  const std::size_t cut = base.rfind('/') == std::string::npos ? 0 : base.rfind('/') + 1;
  const std::string directory = cut == 0 ? "." : base.substr(0, cut);
  const std::string stem = base.substr(cut);
  const std::size_t suffix_length = std::strlen(suffix);
  DIR* listing = opendir(directory.c_str());
  if (listing == nullptr) return "";
  std::string found;
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name.size() != stem.size() + suffix_length || !name.starts_with(stem) ||
        strcasecmp(entry->d_name + stem.size(), suffix) != 0)
      continue;
    if (found.empty() || name < found) found = name;
  }
  closedir(listing);
  return found.empty() ? "" : base.substr(0, cut) + found;
}

}  // namespace

bool open_data_set_file(InputFile& file, const char* suffix, int* error) {
  file.name = run_settings.filename + suffix;
  file.stream = open_regular_file(file.name, error);
  if (file.stream != nullptr) return true;
  // A name that exists, even as a link to nothing, is the file asked for.
  struct stat info {};
  if (lstat(file.name.c_str(), &info) == 0) return false;
  const std::string other_name = name_in_other_case(run_settings.filename, suffix);
  if (other_name.empty()) return false;
  file.name = other_name;
  file.stream = open_regular_file(other_name, error);
  return file.stream != nullptr;
}

void open_required_data_set_file(InputFile& file, const char* suffix) {
  int error = 0;
  if (!open_data_set_file(file, suffix, &error)) fail_to_open(file, error, suffix);
}

const char* path_base_name(const char* path) {
  const char* rest = path[0] != '\0' && path[1] == ':' ? path + 2 : path;
  const char* base = rest;
  for (const char* p = rest; *p != '\0'; ++p)
    if (*p == '/' || *p == '\\') base = p + 1;
  return base;
}

std::string log_file_name() {
  const RunSettings& s = run_settings;
  TextBuffer name;
  if (s.log_directory_given)
    text_format(name, "%s/%s.log", s.log_directory.c_str(), path_base_name(s.filename.c_str()));
  else
    text_format(name, "%s.log", s.filename.c_str());
  return name.text;
}

CodePage start_run() {
  keep_passwords_out_of_core_dumps();
  open_required_data_set_file(shp_file, ".shp");
  open_required_data_set_file(shx_file, ".shx");
  open_required_data_set_file(dbf_file, ".dbf");
  prj_present = open_optional_file(prj_file, ".prj");
  if (run_settings.log_enabled) {
    open_log();
    keep_rejects_beside_log();
    write_run_summary_at_exit();
  }

  report_log(kBannerFormat, kProgramName, kVersionText);
  format_settings_echo(statement_text);
  report_log("Information from command line ...\n\n%s", statement_text.c_str());

  read_dbf_header(dbf_file);
  format_dbf_header(statement_text);
  report_log("Header info from %s ...\n\n%s", dbf_file.name.c_str(), statement_text.c_str());
  log_shape_file_header(shp_file, shp_header);
  log_shape_file_header(shx_file, shx_header);

  if (prj_present) {
    read_projection_text(prj_file, &projection_text);
    report_log("Coordinate system info from %s ...\n\n%s", prj_file.name.c_str(),
               projection_text.c_str());
  } else {
    report_log("Coordinate system UNKNOWN  ... file %s not found.", prj_file.name.c_str());
  }
  const CodePage page = determine_data_set_code_page();
  check_dbf_field_names(page.iconv_name);
  return page;
}
