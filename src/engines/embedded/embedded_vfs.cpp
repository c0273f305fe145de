// The engine's file system layer: the system's own, but for how the rollback
// journal is opened. The journal persists between commits, and SQLite opens
// it anew for every transaction; opening a journal that may be created makes
// SQLite sync its directory at the first sync, one more wait on the disk in
// every commit. The first time this process opens a journal, its directory
// is synced here; from then on its directory entry is on disk, and the
// journal is opened as the existing file it is. Should it be gone (another
// connection closing deleted it), it is created as before.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "engines/embedded/embedded_state.hpp"

namespace embedded {

namespace {

sqlite3_vfs* system_vfs = nullptr;
sqlite3_vfs engine_vfs;
std::string synced_journal;  // the journal whose directory entry is on disk

bool sync_directory_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  const int fd = open(directory.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

int open_file(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* out_flags) {
  const bool journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0 && name != nullptr;
  if (journal && name == synced_journal &&
      system_vfs->xOpen(system_vfs, name, file, flags & ~SQLITE_OPEN_CREATE, out_flags) ==
          SQLITE_OK) {
    return SQLITE_OK;
  }
  const int rc = system_vfs->xOpen(system_vfs, name, file, flags, out_flags);
  if (journal && rc == SQLITE_OK && name != synced_journal && sync_directory_of(name)) {
    synced_journal = name;
  }
  return rc;
}

}  // namespace

const char* engine_vfs_name() {
  if (system_vfs == nullptr) {
    system_vfs = sqlite3_vfs_find(nullptr);
    engine_vfs = *system_vfs;
    engine_vfs.zName = "mapfeed";
    engine_vfs.xOpen = open_file;
    sqlite3_vfs_register(&engine_vfs, 0);
  }
  return engine_vfs.zName;
}

}  // namespace embedded
