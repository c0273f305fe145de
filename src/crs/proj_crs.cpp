/*
 * Turns well-known text into PROJ objects that the caller owns, all made in the session's one
 * context, which should therefore outlive them.
 */
#include "crs/proj_crs.hpp"

#include <proj_experimental.h>

#include "base/messages.hpp"

ProjSession::ProjSession() : context_(proj_context_create()) {
  if (context_ == nullptr) report_fatal("Memory allocation for PROJ context failed.");
  proj_context_set_enable_network(context_, 0);
  proj_log_level(context_, PJ_LOG_NONE);
}

ProjSession::~ProjSession() {
  proj_context_destroy(context_);
}

ProjObject ProjSession::read_crs(const char* text) const {
  if (text == nullptr || *text == '\0') return nullptr;
  ProjObject object(proj_create_from_wkt(context_, text, nullptr, nullptr, nullptr));
  // PROJ also parses WKT of things that are no coordinate system, such as a lone ellipsoid; those
  // end here.
  if (object == nullptr || !proj_is_crs(object.get())) return nullptr;
  // The source system is fetched before reset() destroys the bound object it comes from.
  if (proj_get_type(object.get()) == PJ_TYPE_BOUND_CRS)
    object.reset(proj_get_source_crs(context_, object.get()));
  return object;
}

ProjObject ProjSession::two_d_base(const PJ* crs) const {
  if (proj_get_type(crs) != PJ_TYPE_GEOGRAPHIC_3D_CRS) return nullptr;
  return ProjObject(proj_crs_demote_to_2D(context_, nullptr, crs));
}
