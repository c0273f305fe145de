#include "crs/coordinate_systems.hpp"

#include "base/text_helpers.hpp"
#include "crs/proj_crs.hpp"
#include "shapefile/projection_text.hpp"

namespace {

struct ObjectListRelease {
  void operator()(PJ_OBJ_LIST* list) const { proj_list_destroy(list); }
};

struct ConfidenceRelease {
  void operator()(int* confidence) const { proj_int_list_destroy(confidence); }
};

}  // namespace

bool coordinate_systems_equivalent(const char* first, const char* second) {
  const ProjSession session;
  const ProjObject a = session.read_crs(first);
  const ProjObject b = session.read_crs(second);
  return a != nullptr && b != nullptr &&
         proj_is_equivalent_to_with_ctx(session.context(), a.get(), b.get(),
                                        PJ_COMP_EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS) == 1;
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
  int* confidence_list = nullptr;
  const std::unique_ptr<PJ_OBJ_LIST, ObjectListRelease> matches(
      proj_identify(session.context(), crs.get(), "EPSG", nullptr, &confidence_list));
  const std::unique_ptr<int, ConfidenceRelease> confidence(confidence_list);
  // PROJ lists the matches from the most to the least confident.
  if (matches == nullptr || proj_list_get_count(matches.get()) == 0) return std::nullopt;
  const ProjObject best(proj_list_get(session.context(), matches.get(), 0));
  const char* code = best == nullptr ? nullptr : proj_get_id_code(best.get(), 0);
  std::int32_t number = 0;
  if (code == nullptr || dbk_text_to_int32(code, &number) != 0) return std::nullopt;
  const char* name = proj_get_name(best.get());
  return CrsIdentification{number, name == nullptr ? "" : name, confidence.get()[0]};
}

std::optional<std::string> coordinate_system_name(const char* text) {
  const ProjSession session;
  const ProjObject crs = session.read_crs(text);
  if (crs == nullptr) return std::nullopt;
  const char* name = proj_get_name(crs.get());
  return std::string(name == nullptr ? "" : name);
}
