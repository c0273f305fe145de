// Sorting more fixed-size records than memory should hold: runs of at most
// `run_records` are sorted in memory and spilled to an unnamed temporary
// file, then merged, at most kFanIn runs at a time. Memory stays one run plus
// a page of records per merged run, whatever the number of records. Records
// must be trivially copyable.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <vector>

namespace embedded {

template <typename Record, typename Less>
class ExternalSort {
  static_assert(std::is_trivially_copyable_v<Record>);

 public:
  explicit ExternalSort(Less less, std::size_t run_records = std::size_t{1} << 13)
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

  // Ends the input; false when spilling or merging failed.
  bool finish() {
    if (file_ == nullptr) {
      std::sort(run_.begin(), run_.end(), less_);
      return true;
    }
    if (!run_.empty() && !spill()) return false;
    run_.clear();
    run_.shrink_to_fit();
    std::size_t first = 0;  // the runs from this one on are still to be merged
    while (runs_.size() - first > kFanIn) {
      Merge merge;
      merge.readers.assign(runs_.begin() + static_cast<std::ptrdiff_t>(first),
                           runs_.begin() + static_cast<std::ptrdiff_t>(first + kFanIn));
      first += kFanIn;
      if (!start(merge) || !merge_into_run(merge)) return false;
    }
    final_.readers.assign(runs_.begin() + static_cast<std::ptrdiff_t>(first), runs_.end());
    return start(final_);
  }

  // The next record in order after finish(); false at the end and on a read
  // error, which failed() tells apart.
  bool next(Record* record) {
    if (file_ != nullptr) return pop(final_, record);
    if (memory_at_ == run_.size()) return false;
    *record = run_[memory_at_++];
    return true;
  }

  bool failed() const { return failed_; }

 private:
  static constexpr std::size_t kFanIn = 64;
  // A page of records per run being merged.
  static constexpr std::size_t kReadRecords = std::max<std::size_t>(4096 / sizeof(Record), 1);

  struct Reader {
    off_t offset;  // where the rest of the run starts in the file
    off_t end;     // where the run ends
    std::vector<Record> buffer;
    std::size_t at = 0;
  };

  // Runs being merged, and a heap of those with records left: the one whose
  // current record comes first on top.
  struct Merge {
    std::vector<Reader> readers;
    std::vector<std::size_t> heap;
  };

  auto later(const Merge& merge) const {
    return [this, &merge](std::size_t a, std::size_t b) {
      const Reader& x = merge.readers[a];
      const Reader& y = merge.readers[b];
      return less_(y.buffer[y.at], x.buffer[x.at]);
    };
  }

  bool start(Merge& merge) {
    for (std::size_t i = 0; i < merge.readers.size(); ++i) {
      if (!refill(merge.readers[i])) return false;
      if (!merge.readers[i].buffer.empty()) merge.heap.push_back(i);
    }
    std::make_heap(merge.heap.begin(), merge.heap.end(), later(merge));
    return true;
  }

  bool pop(Merge& merge, Record* record) {
    if (merge.heap.empty()) return false;
    std::pop_heap(merge.heap.begin(), merge.heap.end(), later(merge));
    const std::size_t i = merge.heap.back();
    merge.heap.pop_back();
    Reader& reader = merge.readers[i];
    *record = reader.buffer[reader.at++];
    if (reader.at == reader.buffer.size() && !refill(reader)) return false;
    if (reader.at < reader.buffer.size()) {
      merge.heap.push_back(i);
      std::push_heap(merge.heap.begin(), merge.heap.end(), later(merge));
    }
    return true;
  }

  // Writes the merged records as one more run at the end of the file.
  bool merge_into_run(Merge& merge) {
    const off_t start = written_;
    std::vector<Record> out;
    out.reserve(kReadRecords);
    Record record;
    while (pop(merge, &record)) {
      out.push_back(record);
      if (out.size() == kReadRecords && !write(out)) return false;
    }
    if (failed_ || !write(out)) return false;
    runs_.push_back({start, written_, {}, 0});
    return true;
  }

  bool spill() {
    if (file_ == nullptr && (file_ = std::tmpfile()) == nullptr) return fail();
    std::sort(run_.begin(), run_.end(), less_);
    const off_t start = written_;
    if (!write(run_)) return false;
    runs_.push_back({start, written_, {}, 0});
    return true;
  }

  // Appends the records to the file, flushed so that pread sees them.
  bool write(std::vector<Record>& records) {
    const std::size_t bytes = records.size() * sizeof(Record);
    if (std::fwrite(records.data(), 1, bytes, file_) != bytes || std::fflush(file_) != 0) {
      return fail();
    }
    written_ += static_cast<off_t>(bytes);
    records.clear();
    return true;
  }

  bool refill(Reader& reader) {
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
  std::vector<Reader> runs_;  // every run written, merged ones included
  Merge final_;               // the last merge, which next() reads
  bool failed_ = false;
};

}  // namespace embedded
