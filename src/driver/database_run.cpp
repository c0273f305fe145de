// NEEDSWORK: replaced by the database run.
#include "driver/database_run.hpp"

#include "driver/run_state.hpp"

double false_m = 0;

void run_database() {
  end_run();
}
