// PROJ as this layer uses it: one context per question, offline and silent,
// and the coordinate system that a well-known text describes.
#pragma once

#include <proj.h>

#include <memory>

struct ProjObjectRelease {
  void operator()(PJ* object) const { proj_destroy(object); }
};
using ProjObject = std::unique_ptr<PJ, ProjObjectRelease>;

// A PROJ context that never reaches the network, whatever PROJ's own
// settings and environment say, so that an answer does not depend on which
// grids a machine can download; PROJ's messages stay out of mapfeed's
// outputs, which report what matters themselves.
class ProjSession {
 public:
  ProjSession();
  ~ProjSession();
  ProjSession(const ProjSession&) = delete;
  ProjSession& operator=(const ProjSession&) = delete;

  PJ_CONTEXT* context() const { return context_; }

  // The coordinate system described by `text` (either WKT edition, or the
  // dialect of .prj files), or nullptr when PROJ cannot read it as one. A
  // system bound to a transformation towards WGS 84 is its base system: the
  // transformation says how to leave the system, not what it is.
  ProjObject read_crs(const char* text) const;

  // The 2-D system of a geographic 3-D one, its ellipsoidal height dropped;
  // nullptr for any other system.
  ProjObject two_d_base(const PJ* crs) const;

 private:
  PJ_CONTEXT* context_;
};
