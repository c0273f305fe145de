// The rows of the open piece that are in the table, as runs of consecutive
// rows. A commit point then knows the table's last row, after which a load
// that continues this one begins so that its row numbers run on unchanged:
// also when the piece's last rows were rejected or deleted, and when a row
// is rejected only after later rows were sent.
#pragma once

#include <cstdint>
#include <vector>

struct RowRun {
  std::int32_t first;
  std::int32_t last;
};

struct PieceRows {
  std::vector<RowRun> runs;  // in row order; one run while no row is refused
};

// A row went into the table; rows come in ascending order.
inline void note_row_in(PieceRows& rows, std::int32_t row) {
  if (!rows.runs.empty() && rows.runs.back().last == row - 1) {
    rows.runs.back().last = row;
    return;
  }
  rows.runs.push_back({row, row});
}

// A row noted as in turned out to be refused.
void note_row_out(PieceRows& rows, std::int32_t row);

// The piece's last row in the table, 0 when it has none; the next piece
// starts empty.
std::int32_t close_piece(PieceRows& rows);
