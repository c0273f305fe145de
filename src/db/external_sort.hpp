// Sorting more fixed-size records than memory should hold: runs of at most
// `run_records` are sorted in memory and spilled to an unnamed temporary
// file, then merged. Memory stays one run plus a small buffer per spilled run,
// whatever the number of records. Records must be trivially copyable.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <queue>
#include <type_traits>
#include <vector>

template <typename Record, typename Less>
class ExternalSort {
  static_assert(std::is_trivially_copyable_v<Record>);

 public:
  explicit ExternalSort(Less less, std::size_t run_records = std::size_t{1} << 16)
      : less_(less), run_records_(std::max<std::size_t>(run_records, 1)) {}
  ExternalSort(const ExternalSort&) = delete;
  ExternalSort& operator=(const ExternalSort&) = delete;
  ~ExternalSort() {
    if (file_ != nullptr) std::fclose(file_);
  }

  // Takes one record; false when spilling failed.
  bool add(const Record& record) {
    if (run_.size() == run_records_ && !spill()) return false;
    run_.push_back(record);
    return true;
  }

  // Ends the input; false when spilling failed.
  bool finish() {
    if (file_ == nullptr) {
      std::sort(run_.begin(), run_.end(), less_);
      return true;
    }
    if ((!run_.empty() && !spill()) || std::fflush(file_) != 0) return fail();
    run_.clear();
    run_.shrink_to_fit();
    for (std::size_t i = 0; i < readers_.size(); ++i) {
      if (!refill(i)) return false;
      if (readers_[i].at < readers_[i].buffer.size()) heap_.push(i);
    }
    return true;
  }

  // The next record in order after finish(); false at the end and on a read
  // error, which failed() tells apart.
  bool next(Record* record) {
    if (file_ == nullptr) {
      if (memory_at_ == run_.size()) return false;
      *record = run_[memory_at_++];
      return true;
    }
    if (heap_.empty()) return false;
    const std::size_t i = heap_.top();
    heap_.pop();
    Reader& reader = readers_[i];
    *record = reader.buffer[reader.at++];
    if (reader.at == reader.buffer.size() && !refill(i)) return false;
    if (reader.at < reader.buffer.size()) heap_.push(i);
    return true;
  }

  bool failed() const { return failed_; }

 private:
  // One page of records per spilled run.
  static constexpr std::size_t kReadRecords = std::max<std::size_t>(4096 / sizeof(Record), 1);

  struct Reader {
    off_t offset;  // where the rest of the run starts in the file
    off_t end;     // where the run ends
    std::vector<Record> buffer;
    std::size_t at = 0;
  };

  // The heap's order: the reader whose current record is smallest on top.
  struct Later {
    const ExternalSort* sort;
    bool operator()(std::size_t a, std::size_t b) const {
      const Reader& x = sort->readers_[a];
      const Reader& y = sort->readers_[b];
      return sort->less_(y.buffer[y.at], x.buffer[x.at]);
    }
  };

  bool spill() {
    if (file_ == nullptr && (file_ = std::tmpfile()) == nullptr) return fail();
    std::sort(run_.begin(), run_.end(), less_);
    const off_t start = written_;
    const std::size_t bytes = run_.size() * sizeof(Record);
    if (std::fwrite(run_.data(), 1, bytes, file_) != bytes) return fail();
    written_ += static_cast<off_t>(bytes);
    readers_.push_back({start, written_, {}, 0});
    run_.clear();
    return true;
  }

  bool refill(std::size_t i) {
    Reader& reader = readers_[i];
    const auto left = static_cast<std::size_t>(reader.end - reader.offset) / sizeof(Record);
    reader.buffer.resize(std::min(left, kReadRecords));
    reader.at = 0;
    const std::size_t bytes = reader.buffer.size() * sizeof(Record);
    if (bytes == 0) return true;
    if (pread(fileno(file_), reader.buffer.data(), bytes, reader.offset) !=
        static_cast<ssize_t>(bytes)) {
      reader.buffer.clear();
      return fail();
    }
    reader.offset += static_cast<off_t>(bytes);
    return true;
  }

  bool fail() {
    failed_ = true;
    return false;
  }

  Less less_;
  std::size_t run_records_;
  std::vector<Record> run_;
  std::size_t memory_at_ = 0;
  std::FILE* file_ = nullptr;
  off_t written_ = 0;
  std::vector<Reader> readers_;
  std::priority_queue<std::size_t, std::vector<std::size_t>, Later> heap_{Later{this}};
  bool failed_ = false;
};
