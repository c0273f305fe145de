// What every fuzz target shares: a fatal end that unwinds back to the
// target instead of ending the process, and input bytes as a stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "shapefile/input_file.hpp"

// Runs `code`; a report_fatal inside it returns here. True when it returned
// normally, false when it ended through report_fatal.
bool run_to_fatal(const std::function<void()>& code);

// `data` as a read-only stream named `name`. An empty input still gives a
// stream, one that is at its end at once.
struct MemoryFile {
  InputFile file;
  MemoryFile(const std::uint8_t* data, std::size_t size, const char* name);
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
};
