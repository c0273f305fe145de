// The .prj reader and the coordinate-system comparison. The input up to its
// first zero byte is the .prj file; what follows is the other text.
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz_support.hpp"
#include "shapefile/projection_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto* zero = static_cast<const std::uint8_t*>(std::memchr(data, 0, size));
  const std::size_t prj_size = zero ? static_cast<std::size_t>(zero - data) : size;
  const std::string other(reinterpret_cast<const char*>(data) + (zero ? prj_size + 1 : size),
                          zero ? size - prj_size - 1 : 0);

  MemoryFile prj(data, prj_size, "fuzz.prj");
  std::string text;
  if (!run_to_fatal([&] { read_projection_text(prj.file, &text); })) std::abort();
  if (text.size() > 2049 || (!text.empty() && text.back() != ']')) std::abort();
  if (text.find('\0') != std::string::npos) std::abort();

  const int forward = compare_coordinate_systems(other.c_str(), text.c_str());
  const int backward = compare_coordinate_systems(text.c_str(), other.c_str());
  if (forward != backward || (forward != 0 && forward != 1)) std::abort();
  if (!text.empty() && compare_coordinate_systems(text.c_str(), text.c_str()) != 0) std::abort();
  return 0;
}
