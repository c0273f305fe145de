#include "crs/coordinate_systems.hpp"

#include <proj_experimental.h>
#include "base/text_helpers.hpp"

#include "crs/proj_crs.hpp"
#include "shapefile/projection_text.hpp"

namespace {

struct ObjectListRelease {
  void operator()(PJ_OBJ_LIST* list) const { proj_list_destroy(list); }
};
using ProjObjectList = std::unique_ptr<PJ_OBJ_LIST, ObjectListRelease>;

struct ConfidenceRelease {
  void operator()(int* confidence) const { proj_int_list_destroy(confidence); }
};

bool same_system(const ProjSession& session, const PJ* a, const PJ* b) {
  return proj_is_equivalent_to_with_ctx(session.context(), a, b,
                                        PJ_COMP_EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS) == 1;
}

std::optional<CrsIdentification> identification_of(const PJ* epsg_system, int confidence) {
  const char* code = proj_get_id_code(epsg_system, 0);
  std::int32_t number = 0;
  if (code == nullptr || dbk_text_to_int32(code, &number) != 0) return std::nullopt;
  const char* name = proj_get_name(epsg_system);
  return CrsIdentification{number, name == nullptr ? "" : name, confidence, std::nullopt};
}

// The EPSG geographic 2-D system of the same datum that a geographic 3-D
// system drops to, found through the datum rather than by name: PROJ's own
// identification matches the 3-D name and stops short of the 2-D system.
std::optional<CrsIdentification> identify_by_2d_base(const ProjSession& session, const PJ* crs) {
  const ProjObject base = session.two_d_base(crs);
  if (base == nullptr) return std::nullopt;
  const ProjObject datum(proj_crs_get_datum_forced(session.context(), base.get()));
  const char* authority = datum == nullptr ? nullptr : proj_get_id_auth_name(datum.get(), 0);
  const char* code = datum == nullptr ? nullptr : proj_get_id_code(datum.get(), 0);
  if (authority == nullptr || code == nullptr) return std::nullopt;
  const ProjObjectList candidates(proj_query_geodetic_crs_from_datum(
      session.context(), "EPSG", authority, code, "geographic 2D"));
  const int count = candidates == nullptr ? 0 : proj_list_get_count(candidates.get());
  for (int i = 0; i < count; ++i) {
    const ProjObject candidate(proj_list_get(session.context(), candidates.get(), i));
    if (candidate == nullptr || proj_is_deprecated(candidate.get()) ||
        !same_system(session, candidate.get(), base.get()))
      continue;
    std::optional<CrsIdentification> found = identification_of(candidate.get(), 100);
    const char* text = proj_as_wkt(session.context(), candidate.get(), PJ_WKT1_ESRI, nullptr);
    if (found && text != nullptr) found->base_text = text;
    return found;
  }
  return std::nullopt;
}

}  // namespace

bool coordinate_systems_equivalent(const char* reference, const char* data_set) {
  const ProjSession session;
  const ProjObject a = session.read_crs(reference);
  const ProjObject b = session.read_crs(data_set);
  if (a == nullptr || b == nullptr) return false;
  if (same_system(session, a.get(), b.get())) return true;
  // The shapes carry their heights as Z values whatever the .prj says, so a
  // geographic 3-D system is the 2-D one of its datum, as the axis order is
  // aside; a reference with heights still needs a .prj with heights.
  const ProjObject base = session.two_d_base(b.get());
  return base != nullptr && same_system(session, a.get(), base.get());
}

CrsMatch match_coordinate_systems(const char* reference_text, const char* data_set_text) {
  if (compare_coordinate_systems(reference_text, data_set_text) == 0) return CrsMatch::same_text;
  return coordinate_systems_equivalent(reference_text, data_set_text) ? CrsMatch::equivalent
                                                                      : CrsMatch::different;
}

std::optional<CrsIdentification> identify_coordinate_system(const char* text) {
  const ProjSession session;
  const ProjObject crs = session.read_crs(text);
  if (crs == nullptr) return std::nullopt;
  if (std::optional<CrsIdentification> base = identify_by_2d_base(session, crs.get())) return base;
  int* confidence_list = nullptr;
  const ProjObjectList matches(
      proj_identify(session.context(), crs.get(), "EPSG", nullptr, &confidence_list));
  const std::unique_ptr<int, ConfidenceRelease> confidence(confidence_list);
  // PROJ lists the matches from the most to the least confident.
  if (matches == nullptr || proj_list_get_count(matches.get()) == 0) return std::nullopt;
  const ProjObject best(proj_list_get(session.context(), matches.get(), 0));
  return best == nullptr ? std::nullopt : identification_of(best.get(), confidence.get()[0]);
}

std::optional<std::string> coordinate_system_name(const char* text) {
  const ProjSession session;
  const ProjObject crs = session.read_crs(text);
  if (crs == nullptr) return std::nullopt;
  const char* name = proj_get_name(crs.get());
  return std::string(name == nullptr ? "" : name);
}
