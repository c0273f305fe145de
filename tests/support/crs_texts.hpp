// Coordinate-system texts as .prj files and spatial_references carry them,
// for the tests of the coordinate-system checks.
#pragma once

// WGS 84 and NAD27, geographic, as the seed rows hold them.
extern const char* const kWgs84Text;
extern const char* const kNad27Text;
// WGS 84 with ellipsoidal heights, as the .prj files of 3-D data carry it.
extern const char* const kWgs84With3d;
// NAD83 / UTM zone 17N as the seed row holds it, and as another writer spells
// it: other names, the parameters in another order, numbers written otherwise.
extern const char* const kUtm17Text;
extern const char* const kUtm17Reworded;
// A local grid that no EPSG system matches.
extern const char* const kLocalGridText;
// Tokyo / Japan Plane Rectangular CS VI (EPSG:30166), which the seed rows lack.
extern const char* const kJapanZone6Text;
