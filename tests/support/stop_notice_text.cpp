#include "support/stop_notice_text.hpp"

#include <algorithm>

namespace {

// How the notice begins, in each of its forms.
constexpr const char* kHeadings[] = {
    "\nThe last committed row is ",
    "\nNo row of the load was committed.",
    "\nThe database keeps no transaction log:",
};

}  // namespace

std::string before_stop_notice(const std::string& err) {
  std::size_t end = err.size();
  for (const char* heading : kHeadings) end = std::min(end, err.find(heading));
  return err.substr(0, end);
}
