// Where an embedded connection leads, as a person names it.
#pragma once

#include <string>

#include "engines/embedded/embedded_state.hpp"

namespace embedded {

// "GeoPackage <path of the file>".
std::string gp_place(const GpConnection& gp);

}  // namespace embedded
