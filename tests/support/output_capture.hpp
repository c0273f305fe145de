// What one piece of a run writes to the console and to the log, captured in
// the test's own process.
#pragma once

#include <cstdio>
#include <string>

// While it lives, standard output is captured and report_log writes to a
// temporary file (log_stream), with run_settings.log_enabled as given.
struct OutputCapture {
  explicit OutputCapture(bool log_enabled = true);
  ~OutputCapture();
  OutputCapture(const OutputCapture&) = delete;
  OutputCapture& operator=(const OutputCapture&) = delete;

  // Everything written to standard output so far; ends the capture.
  std::string console();
  // The log so far, with each "HH:MM:SS" stamp replaced by "@".
  std::string log() const;

 private:
  std::FILE* log_file_;
  bool capturing_;
};
