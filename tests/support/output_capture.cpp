/*
 * Collects console text through GoogleTest's stdout capture and log text in a temporary file that
 * vanishes when closed.
 */
#include "support/output_capture.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "base/messages.hpp"
#include "cli/run_settings.hpp"

OutputCapture::OutputCapture(bool log_enabled) : log_file_(std::tmpfile()), capturing_(true) {
  run_settings.log_enabled = log_enabled;
  log_stream = log_enabled ? log_file_ : nullptr;
  // Text buffered earlier must go out first, or it would land in the capture.
  std::fflush(stdout);
  testing::internal::CaptureStdout();
}

OutputCapture::~OutputCapture() {
  if (capturing_) console();
  log_stream = nullptr;
  run_settings.log_enabled = false;
  std::fclose(log_file_);
}

std::string OutputCapture::console() {
  if (!capturing_) return "";
  capturing_ = false;
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

std::string OutputCapture::log() const {
  std::fflush(log_file_);
  std::string text;
  std::rewind(log_file_);
  char chunk[4096];
  std::size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, log_file_)) > 0) text.append(chunk, got);
  // Back to the end, so that later log lines are appended after this read.
  std::fseek(log_file_, 0, SEEK_END);
  // A stamp counts only after a newline: "\n12:34:56  x" becomes "\n@ x".
  static const std::regex stamp("\n[0-9]{2}:[0-9]{2}:[0-9]{2}  ");
  return std::regex_replace(text, stamp, "\n@ ");
}
