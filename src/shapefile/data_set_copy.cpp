/*
 * Builds a new .shp, .shx and .dbf set one record at a time, with the state of the growing copy
 * held in a DataSetCopy. Creation opens the three files and writes headers for zero records; each
 * append then places a record's content, its index entry and its table row at offsets computed
 * from the record count and the .shp length so far. Only after those writes succeed do the count
 * and the length move on and the headers get rewritten. The extent in the shape headers is
 * gathered from the appended records, and closing releases the three files.
 */
#include "shapefile/data_set_copy.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "base/output_file.hpp"
#include "shapefile/byte_order.hpp"
#include "shapefile/input_file.hpp"
#include "shapefile/shape_types.hpp"

namespace {

constexpr std::size_t kFileLengthOffset = 24;  // big-endian, in 16-bit words
constexpr std::size_t kBoxOffset = 36;         // xmin, ymin, xmax, ymax: little-endian doubles
constexpr std::size_t kRecordHeaderSize = 8;
constexpr std::size_t kIndexEntrySize = 8;
constexpr std::size_t kDbfCountOffset = 4;         // little-endian int32
constexpr std::size_t kDbfHeaderLengthOffset = 8;  // little-endian uint16
constexpr unsigned char kDbfEndMark = 0x1A;

// Writes at an absolute offset through the descriptor, past stdio's buffer and file position, so
// headers and records can be written in any order. A short write continues with the remaining
// bytes; on false, errno holds the reason.
bool write_at(std::FILE* file, const void* data, std::size_t size, std::int64_t offset) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t written = pwrite(fileno(file), bytes, size, static_cast<off_t>(offset));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the caller to report.
      if (written == 0) errno = EIO;
      return false;
    }
    bytes += written;
    size -= static_cast<std::size_t>(written);
    offset += written;
  }
  return true;
}

// The x and y extent a record's content gives: a point's own coordinates,
// or the box the other types carry after their type. False for a null
// shape, a type not known, a content too short to hold them, or NaN.
bool record_box(const unsigned char* content, std::int32_t size, double box[4]) {
  // `size` is the number of bytes readable at `content`. A point needs 4 bytes of type and two
  // doubles, 20 in all; the other types need 4 + 32 = 36.
  if (size < 4) return false;
  const ShapeTypeLayout* layout = find_shape_type(load_le_int32(content));
  if (layout == nullptr || layout->kind == ShapeKind::null_shape) return false;
  if (layout->kind == ShapeKind::point) {
    if (size < 20) return false;
    box[0] = box[2] = load_le_double(content + 4);
    box[1] = box[3] = load_le_double(content + 12);
  } else {
    if (size < 36) return false;
    for (int i = 0; i < 4; ++i) box[i] = load_le_double(content + 4 + 8 * i);
  }
  // std::min and std::max keep their first argument when either is NaN, so a NaN taken as the
  // first box would stay in the header whatever followed.
  return std::none_of(box, box + 4, [](double value) { return std::isnan(value); });
}

// The running extent lives in the header bytes themselves. The first box replaces the zeros there,
// which would otherwise pull the extent to the origin.
void widen_box(DataSetCopy& copy, const double box[4]) {
  unsigned char* header_box = copy.shape_header + kBoxOffset;
  for (int i = 0; i < 4; ++i) {
    double value = box[i];
    if (copy.has_box) {
      const double kept = load_le_double(header_box + 8 * i);
      // Indexes 0 and 1 are minima, 2 and 3 maxima: a kept x range of 3 to 5 widened by 1 to 4
      // becomes 1 to 5.
      value = i < 2 ? std::min(kept, value) : std::max(kept, value);
    }
    store_le_double(header_box + 8 * i, value);
  }
  copy.has_box = true;
}

// The .shp and .shx headers differ only in their lengths.
bool write_shape_headers(DataSetCopy& copy) {
  // Both headers are written from the one buffer, with the length patched in between. With the
  // format's 100-byte header, three records make a .shx of 124 bytes, stored as 62 words.
  unsigned char* length = copy.shape_header + kFileLengthOffset;
  store_be_int32(length, static_cast<std::int32_t>(copy.shp_length / 2));
  if (!write_at(copy.shp, copy.shape_header, kShapeHeaderSize, 0)) return false;
  const std::int64_t shx_length =
      static_cast<std::int64_t>(kShapeHeaderSize + kIndexEntrySize * std::size_t(copy.records));
  store_be_int32(length, static_cast<std::int32_t>(shx_length / 2));
  return write_at(copy.shx, copy.shape_header, kShapeHeaderSize, 0);
}

bool write_dbf_count(DataSetCopy& copy) {
  store_le_int32(copy.dbf_header.data() + kDbfCountOffset, copy.records);
  return write_at(copy.dbf, copy.dbf_header.data() + kDbfCountOffset, 4, kDbfCountOffset);
}

}  // namespace

bool create_data_set_copy(DataSetCopy& copy, const std::string& base,
                          const unsigned char (&shape_header)[kShapeHeaderSize],
                          const std::vector<unsigned char>& dbf_header, std::size_t record_length) {
  copy = DataSetCopy{};
  copy.base = base;
  copy.shp_length = kShapeHeaderSize;
  std::copy(std::begin(shape_header), std::end(shape_header), copy.shape_header);
  // Clears only the x and y extent, to be rebuilt from the records appended; the header bytes
  // after it stay as given.
  std::fill(copy.shape_header + kBoxOffset, copy.shape_header + kBoxOffset + 32, 0);
  copy.dbf_header = dbf_header;
  store_le_int32(copy.dbf_header.data() + kDbfCountOffset, 0);
  // The stored length must equal the vector's size, because rows are placed by that size. A header
  // of 321 bytes (0x0141) is stored as 0x41, 0x01.
  const auto header_length = static_cast<std::uint16_t>(dbf_header.size());
  copy.dbf_header[kDbfHeaderLengthOffset] = static_cast<unsigned char>(header_length & 0xFF);
  copy.dbf_header[kDbfHeaderLengthOffset + 1] = static_cast<unsigned char>(header_length >> 8);
  copy.record_length = record_length;

  for (auto [file, suffix] :
       {std::pair{&copy.shp, ".shp"}, {&copy.shx, ".shx"}, {&copy.dbf, ".dbf"}}) {
    *file = open_output_file(base + suffix, OutputOpen::empty_first);
    if (*file == nullptr) {
      // Closing the files already opened may change errno, so the reason for the failed open is
      // kept across it.
      const int error = errno;
      close_data_set_copy(copy);
      errno = error;
      return false;
    }
  }
  // An empty table ends right after its header; the first row later overwrites this end mark. If
  // one of these writes fails, the files stay open until close_data_set_copy.
  return write_shape_headers(copy) &&
         write_at(copy.dbf, copy.dbf_header.data(), copy.dbf_header.size(), 0) &&
         write_at(copy.dbf, &kDbfEndMark, 1, static_cast<std::int64_t>(copy.dbf_header.size()));
}

namespace {

constexpr std::size_t kBoxBytes = 36;  // the shape type and, for all but points, the box
constexpr std::size_t kChunkSize = std::size_t{1} << 16;

// Copies the shape content from the input to the copy's .shp after the
// record header at `offset`, a chunk at a time, keeping its first bytes for
// the box. False with the reason: the input did not hold it whole, or a
// write failed.
RecordCopy copy_content(DataSetCopy& copy, const InputFile& shp, std::int64_t from,
                        std::int32_t size, std::int64_t offset, unsigned char (&first)[kBoxBytes]) {
  // The buffer belongs to the copy, so its memory is reused from record to record.
  copy.chunk.resize(kChunkSize);
  // Content of 150000 bytes goes in chunks of 65536, 65536 and 18928; empty content skips the loop
  // and counts as copied.
  for (std::int64_t done = 0; done < size;) {
    const auto want = static_cast<std::size_t>(std::min<std::int64_t>(size - done, kChunkSize));
    if (read_at(shp, from + done, copy.chunk.data(), want) != want) return RecordCopy::unreadable;
    if (done < static_cast<std::int64_t>(kBoxBytes)) {
      // Content shorter than 36 bytes fills only the start of `first`; the caller has zeroed the
      // rest.
      const auto kept = std::min(want, kBoxBytes - static_cast<std::size_t>(done));
      std::copy_n(copy.chunk.data(), kept, first + done);
    }
    if (!write_at(copy.shp, copy.chunk.data(), want,
                  offset + static_cast<std::int64_t>(kRecordHeaderSize) + done)) {
      return RecordCopy::write_failed;
    }
    done += static_cast<std::int64_t>(want);
  }
  return RecordCopy::copied;
}

}  // namespace

RecordCopy append_record_copy(DataSetCopy& copy, const InputFile& shp, std::int64_t content_offset,
                              std::int32_t content_size, const unsigned char* dbf_record) {
  // Record numbers in the .shp start at 1, while copy.records, before it is raised, is the
  // zero-based position in the .shx and .dbf.
  const std::int32_t number = copy.records + 1;
  const std::int64_t offset = copy.shp_length;
  unsigned char first[kBoxBytes] = {};
  if (const RecordCopy content =
          copy_content(copy, shp, content_offset, content_size, offset, first);
      content != RecordCopy::copied) {
    // Count and length are still unchanged here, so the next append starts at the same offset and
    // writes over what this one left.
    return content;
  }
  unsigned char header[kRecordHeaderSize];
  store_be_int32(header, number);
  store_be_int32(header + 4, content_size / 2);
  unsigned char entry[kIndexEntrySize];
  // Offsets and sizes are stored in 16-bit words: a first record at byte 100 with 20 bytes of
  // content gets the entry 50, 10.
  store_be_int32(entry, static_cast<std::int32_t>(offset / 2));
  store_be_int32(entry + 4, content_size / 2);
  // With a 97-byte header and 30-byte rows, the third row starts at 97 + 30 * 2 = 157, on top of
  // the previous end mark, and the new mark goes to 187.
  const std::int64_t dbf_offset = static_cast<std::int64_t>(copy.dbf_header.size()) +
                                  static_cast<std::int64_t>(copy.record_length) * copy.records;
  if (!write_at(copy.shp, header, sizeof header, offset) ||
      !write_at(copy.shx, entry, sizeof entry,
                static_cast<std::int64_t>(kShapeHeaderSize + kIndexEntrySize * copy.records)) ||
      !write_at(copy.dbf, dbf_record, copy.record_length, dbf_offset) ||
      !write_at(copy.dbf, &kDbfEndMark, 1,
                dbf_offset + static_cast<std::int64_t>(copy.record_length))) {
    return RecordCopy::write_failed;
  }
  copy.records = number;
  copy.shp_length = offset + static_cast<std::int64_t>(kRecordHeaderSize) + content_size;
  double box[4];
  // The size is capped at what `first` holds; records that give no box are copied all the same and
  // leave the extent alone.
  if (record_box(first, std::min<std::int32_t>(content_size, kBoxBytes), box)) {
    widen_box(copy, box);
  }
  // The .shx header goes last: readers count the records by it, and each
  // record it counts is then whole in the other two files.
  return write_dbf_count(copy) && write_shape_headers(copy) ? RecordCopy::copied
                                                            : RecordCopy::write_failed;
}

// Accepts a partly opened copy, and a second call does nothing, as each pointer is nulled once its
// file is closed.
void close_data_set_copy(DataSetCopy& copy) {
  for (std::FILE** file : {&copy.shp, &copy.shx, &copy.dbf}) {
    if (*file != nullptr) std::fclose(*file);
    *file = nullptr;
  }
}
