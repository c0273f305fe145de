// mapfeed_bench_read BASE: reads BASE.shp, BASE.shx and BASE.dbf from start to
// end and folds every byte into a checksum, the least work any loader does.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Returns false when the file cannot be read to its end.
bool fold_file(const std::string& path, std::uint64_t& checksum, std::uint64_t& bytes) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  std::vector<unsigned char> buffer(1 << 20);
  for (;;) {
    ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got < 0) {
      close(fd);
      return false;
    }
    if (got == 0) break;
    for (ssize_t i = 0; i < got; ++i)
      checksum = checksum * 31 + buffer[static_cast<std::size_t>(i)];
    bytes += static_cast<std::uint64_t>(got);
  }
  close(fd);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s BASE\n", argv[0]);
    return 2;
  }
  std::uint64_t checksum = 0, bytes = 0;
  for (const char* suffix : {".shp", ".shx", ".dbf"}) {
    std::string path = std::string(argv[1]) + suffix;
    if (!fold_file(path, checksum, bytes)) {
      std::perror(path.c_str());
      return 1;
    }
  }
  // Printing the checksum keeps the compiler from dropping the loop.
  std::printf("%llu bytes, checksum %016llx\n", static_cast<unsigned long long>(bytes),
              static_cast<unsigned long long>(checksum));
  return 0;
}
