/*
 * Takes refused rows back out of the piece's runs and, at its end, yields the last row left.
 */
#include "load/piece_rows.hpp"

#include <iterator>

void note_row_out(PieceRows& rows, std::int32_t row) {
  // A late failure is of a recent row: the search starts from the end.
  for (auto run = rows.runs.rbegin(); run != rows.runs.rend(); ++run) {
    if (row < run->first || row > run->last) continue;
    if (run->first == run->last) {
      // A reverse iterator's base() lies one element further on, hence the next().
      rows.runs.erase(std::next(run).base());
    } else if (row == run->first) {
      ++run->first;
    } else if (row == run->last) {
      --run->last;
    } else {
      // Refusing 7 in 5-9 leaves 5-6 and 8-9.
      const RowRun after{row + 1, run->last};
      run->last = row - 1;
      rows.runs.insert(run.base(), after);
    }
    return;
  }
}

std::int32_t close_piece(PieceRows& rows) {
  const std::int32_t last = rows.runs.empty() ? 0 : rows.runs.back().last;
  rows.runs.clear();
  return last;
}
