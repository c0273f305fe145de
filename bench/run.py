#!/usr/bin/env python3
"""Loads the benchmark data sets with mapfeed and its peers and reports the medians.

One command does everything: builds the tools, generates the data (cached by
scale), installs the peers when missing, starts a throwaway PostgreSQL cluster on
loopback, runs every tool on every data set N times in rotating order, and writes
results.md, results.png, raw.csv and summary.csv into bench/results/G/scale-S/
(G the group of tools, S the scale).

    python3 bench/run.py [--scale 0.02] [--reps 3] [--mapfeed PATH] [--group G]
"""

import argparse
import csv
import hashlib
import os
import platform
import pwd
import shlex
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

BENCH = Path(__file__).resolve().parent
REPO = BENCH.parent
BUILD = REPO / "build-bench"
RESULTS = BENCH / "results"
PG_BIN = Path("/usr/lib/postgresql/15/bin")
SRID = 4326
SUPERUSER = "postgres"
DATABASE = "bench"

# name, shape type, records at scale 1 (the generator's own table holds the same)
DATA_SETS = [
    ("points", "POINT", 1_000_000),
    ("lines", "MULTILINESTRING", 300_000),
    ("polygons", "MULTIPOLYGON", 100_000),
    ("linesz", "MULTILINESTRING ZM", 100_000),
    ("refused", "POINT", 1_000_000),
]
# Sets that only the tools naming them in "only" load: the points with one
# record in a hundred that a CHECK of the table refuses.
VARIANT_SETS = {"refused"}
REFUSED_CHECK = "CHECK (rank >= 0)"

# command or file that must exist, Debian package that provides it
PACKAGES = [
    ("ogr2ogr", "gdal-bin"),
    ("shp2pgsql", "postgis"),
    ("psql", "postgresql-client-15"),
    (str(PG_BIN / "initdb"), "postgresql-15"),
    ("/usr/share/postgresql/15/extension/postgis.control", "postgresql-15-postgis-3"),
    ("gnuplot", "gnuplot-nox"),
    ("/usr/bin/time", "time"),
    ("sqlite3", "sqlite3"),
    ("cmake", "cmake"),
    ("g++", "g++"),
    ("/usr/include/sqlite3.h", "libsqlite3-dev"),
]

# Settings of the throwaway cluster, the same for every tool. Autovacuum is off
# so that no background work lands in another tool's server time; every tool
# updates the statistics itself.
PG_SETTINGS = {
    "listen_addresses": "127.0.0.1",
    "fsync": "on",
    "autovacuum": "off",
    "shared_buffers": "256MB",
    "maintenance_work_mem": "256MB",
    "max_wal_size": "4GB",
}

# The speed goals, checked against the medians of the same run:
# label, data sets (None: every set), tool, reference tool, kind, limit.
# "within": tool wall ÷ reference wall at most limit; "faster": reference wall ÷
# tool wall at least limit; "rss": the tool's peak RSS in MB at most limit.
PG_FLOOR = "floor: COPY binary+GiST+ANALYZE"
PG_PIECES_FLOOR = "floor: COPY pieces+indexes+ANALYZE"
# The rows of one COPY statement in the server floor in pieces: mapfeed's
# batch, which costs the server less than a COPY of the whole piece.
PG_FLOOR_COPY_ROWS = 250
REGULAR_SETS = ["points", "lines", "polygons", "linesz"]
TARGETS = [
    ("within 1.3× of the server floor", None, "mapfeed pg -ic", PG_FLOOR, "within", 1.3),
    ("within 1.3× of the embedded floor", None, "mapfeed gpkg", "floor: SQLite", "within", 1.3),
    ("6× faster than ogr2ogr -f GPKG", ["points"], "mapfeed gpkg", "ogr2ogr -f GPKG", "faster", 6),
    ("4× faster than ogr2ogr -f GPKG", ["lines"], "mapfeed gpkg", "ogr2ogr -f GPKG", "faster", 4),
    ("2.5× faster than ogr2ogr -f GPKG", ["polygons", "linesz"], "mapfeed gpkg",
     "ogr2ogr -f GPKG", "faster", 2.5),
    ("3× faster than ogr2ogr -f PostgreSQL", ["points", "lines"], "mapfeed pg -ic",
     "ogr2ogr -f PostgreSQL", "faster", 3),
    ("2× faster than ogr2ogr -f PostgreSQL", ["polygons"], "mapfeed pg -ic",
     "ogr2ogr -f PostgreSQL", "faster", 2),
    ("3× faster than shp2pgsql -D \\| psql", ["points"], "mapfeed pg -ic",
     "shp2pgsql -D -I | psql", "faster", 3),
    ("3× faster than shp2pgsql \\| psql", None, "mapfeed pg", "shp2pgsql -I | psql", "faster", 3),
    ("within 1.25× of mapfeed pg -ic", REGULAR_SETS, "mapfeed pg", "mapfeed pg -ic", "within",
     1.25),
    ("faster than ogr2ogr -f PostgreSQL", REGULAR_SETS, "mapfeed pg", "ogr2ogr -f PostgreSQL",
     "faster", 1),
    ("faster than shp2pgsql -D \\| psql", REGULAR_SETS, "mapfeed pg", "shp2pgsql -D -I | psql",
     "faster", 1),
    ("8× faster than shp2pgsql \\| psql", REGULAR_SETS, "mapfeed pg", "shp2pgsql -I | psql",
     "faster", 8),
    ("1% refused: within 2× of the clean load", ["refused"], "mapfeed pg append, 1% refused",
     "mapfeed pg append", "within", 2),
    ("within 1.3× of the server floor in pieces", REGULAR_SETS, "mapfeed pg", PG_PIECES_FLOOR,
     "within", 1.3),
    ("within 1.2× of the server floor in pieces", REGULAR_SETS, "mapfeed pg -ic", PG_PIECES_FLOOR,
     "within", 1.2),
    ("2× faster than ogr2ogr -f PostgreSQL", ["points"], "mapfeed pg -ic",
     "ogr2ogr -f PostgreSQL", "faster", 2),
    ("1.6× faster than ogr2ogr -f PostgreSQL", ["lines"], "mapfeed pg -ic",
     "ogr2ogr -f PostgreSQL", "faster", 1.6),
    ("1.4× faster than ogr2ogr -f PostgreSQL", ["polygons", "linesz"], "mapfeed pg -ic",
     "ogr2ogr -f PostgreSQL", "faster", 1.4),
    ("2× faster than shp2pgsql -D \\| psql", REGULAR_SETS, "mapfeed pg -ic",
     "shp2pgsql -D -I | psql", "faster", 2),
] + [("peak RSS at most 20 MB", None, tool, None, "rss", 20)
     for tool in ("mapfeed gpkg", "mapfeed gpkg -ic", "mapfeed pg", "mapfeed pg -ic")] + [
    ("peak RSS at most 20 MB", ["refused"], "mapfeed pg append, 1% refused", None, "rss", 20)]

# The embedded floor runs under SQLite's default sync setting (synchronous=FULL:
# every commit waits for the disk). List here, as "name=value", the pragmas
# mapfeed's embedded engine sets on a new file (src/engines/embedded/embedded_engine.cpp),
# so that the floor pays per page and per commit what mapfeed pays; keep the
# two in step.
SQLITE_FLOOR_PRAGMAS = [
    "page_size=8192", "cache_size=-1024", "temp_store=FILE", "journal_mode=PERSIST"]

CLK_TCK = os.sysconf("SC_CLK_TCK")


def log(text):
    print(text, flush=True)


def run(args, **kwargs):
    """Runs a command, ends the harness with its output when it fails."""
    result = subprocess.run(args, capture_output=True, text=True, **kwargs)
    if result.returncode != 0:
        shown = args if isinstance(args, str) else shlex.join(str(a) for a in args)
        sys.exit(f"failed: {shown}\n{result.stdout}{result.stderr}")
    return result.stdout


def as_root(args):
    return args if os.geteuid() == 0 else ["sudo"] + args


# ---- setup -------------------------------------------------------------------


def install_packages():
    missing = [pkg for need, pkg in PACKAGES
               if not (Path(need).exists() if need.startswith("/") else shutil.which(need))]
    if not missing:
        return
    log(f"installing {' '.join(missing)}")
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    run(as_root(["apt-get", "update", "-q"]), env=env)
    run(as_root(["apt-get", "install", "-y", "-q"] + missing), env=env)


def build_tools():
    tools = BUILD / "tools"
    run(["cmake", "-S", BENCH, "-B", tools, "-DCMAKE_BUILD_TYPE=Release"])
    run(["cmake", "--build", tools, "-j", str(len(os.sched_getaffinity(0)))])
    return tools


def find_mapfeed(given):
    """A release build of mapfeed, else build/mapfeed, else None (not built yet).
    The build's output goes to build-bench/mapfeed-build.log."""
    if given:
        return Path(given).resolve()
    out = BUILD / "mapfeed"
    BUILD.mkdir(exist_ok=True)
    with open(BUILD / "mapfeed-build.log", "w") as build_log:
        built = all(subprocess.run(step, stdout=build_log, stderr=subprocess.STDOUT).returncode == 0
                    for step in (["cmake", "-S", REPO, "-B", out, "-DCMAKE_BUILD_TYPE=Release",
                                  "-DMAPFEED_TESTS=OFF"],
                                 ["cmake", "--build", out, "-j", str(len(os.sched_getaffinity(0))),
                                  "--target", "mapfeed"]))
    if built and (out / "mapfeed").exists():
        return out / "mapfeed"
    log(f"no release build of mapfeed (see {BUILD / 'mapfeed-build.log'})")
    fallback = REPO / "build" / "mapfeed"
    return fallback if fallback.exists() else None


def generator_stamp(scale):
    digest = hashlib.sha256()
    for source in sorted((BENCH / "generate").glob("*")):
        digest.update(source.read_bytes())
    return f"scale {scale} generator {digest.hexdigest()}\n"


def generate_data(tools, scale):
    out = BENCH / "data" / f"scale-{scale}"
    stamp = out / "complete"
    expected = generator_stamp(scale)
    if stamp.exists() and stamp.read_text() == expected:
        return out
    log(f"generating data sets at scale {scale} into {out}")
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    run([tools / "mapfeed_bench_generate", out, str(scale)])
    stamp.write_text(expected)
    return out


def dbf_record_count(base):
    with open(f"{base}.dbf", "rb") as dbf:
        header = dbf.read(8)
    return int.from_bytes(header[4:8], "little")


def refused_record_count(base):
    """Records whose RANK the refused set's CHECK refuses (a negative number)."""
    data = Path(f"{base}.dbf").read_bytes()
    header_length = int.from_bytes(data[8:10], "little")
    record_length = int.from_bytes(data[10:12], "little")
    offset, at = 1, 32
    while data[at] != 0x0D:
        name, width = data[at:at + 11].rstrip(b"\0").decode(), data[at + 16]
        if name == "RANK":
            break
        offset, at = offset + width, at + 32
    records = data[header_length:header_length + dbf_record_count(base) * record_length]
    return sum(1 for start in range(offset, len(records), record_length)
               if records[start:start + width].strip().startswith(b"-"))


def runs_on(tool, s):
    """A variant set is loaded only by the tools that name it; they load no other."""
    if "only" in tool:
        return s["name"] in tool["only"]
    return s["name"] not in VARIANT_SETS


# ---- the PostgreSQL cluster ----------------------------------------------------


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def as_server_user(args):
    """Root may not run the server: it runs as the postgres user then."""
    return ["runuser", "-u", "postgres", "--"] + args if os.geteuid() == 0 else args


def start_cluster(work):
    cluster = {"dir": work / "pg", "port": free_port()}
    cluster["dir"].mkdir()
    if os.geteuid() == 0:
        entry = pwd.getpwnam("postgres")
        os.chown(work, entry.pw_uid, entry.pw_gid)
        os.chown(cluster["dir"], entry.pw_uid, entry.pw_gid)
    data = cluster["dir"] / "data"
    run(as_server_user([PG_BIN / "initdb", "-D", data, "-U", SUPERUSER, "--auth=trust",
                        "-E", "UTF8", "--no-sync"]))
    options = " ".join(f"-c {k}={v}" for k, v in PG_SETTINGS.items())
    options += f" -p {cluster['port']} -k {cluster['dir']}"
    run(as_server_user([PG_BIN / "pg_ctl", "-D", data, "-l", cluster["dir"] / "server.log",
                        "-o", options, "-w", "start"]))
    cluster["data"] = data
    cluster["postmaster"] = int((data / "postmaster.pid").read_text().split()[0])
    time.sleep(1)
    cluster["background"] = {pid for pid, _ in server_children(cluster["postmaster"])}
    os.environ.update(PGHOST="127.0.0.1", PGPORT=str(cluster["port"]), PGUSER=SUPERUSER)
    run(["psql", "-d", "postgres", "-qc", f"CREATE DATABASE {DATABASE}"])
    os.environ["PGDATABASE"] = DATABASE
    psql("CREATE EXTENSION postgis")
    setup = REPO / "sql" / "postgres_setup.sql"
    if setup.exists():
        run(["psql", "-q", "-v", "ON_ERROR_STOP=1", "-f", setup])
    return cluster


def stop_cluster(cluster):
    subprocess.run(as_server_user([PG_BIN / "pg_ctl", "-D", cluster["data"], "-m", "fast", "-w",
                                   "stop"]), capture_output=True)


def psql(sql, *extra):
    return run(["psql", "-qAt", "-v", "ON_ERROR_STOP=1", *extra, "-c", sql])


def server_versions():
    return psql("SELECT version()").strip(), psql("SELECT postgis_lib_version()").strip()


def proc_cpu(pid, children_too):
    """utime + stime (and, when asked, cutime + cstime) of a process in ticks."""
    try:
        fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    except (FileNotFoundError, ProcessLookupError):
        return 0, None
    parent = int(fields[1])
    ticks = int(fields[11]) + int(fields[12])
    if children_too:
        ticks += int(fields[13]) + int(fields[14])
    return ticks, parent


def server_children(postmaster):
    children = []
    for entry in os.scandir("/proc"):
        if entry.name.isdigit():
            ticks, parent = proc_cpu(entry.name, False)
            if parent == postmaster:
                children.append((int(entry.name), ticks))
    return children


def server_cpu_seconds(cluster):
    """CPU of the whole server so far: the postmaster, its background processes,
    and the children it has reaped (ended backends count there once reaped).
    Waits first until only the background processes are left: an exiting
    backend shows no time of its own, and the postmaster's counters get it only
    once it is reaped."""
    postmaster = cluster["postmaster"]
    deadline = time.monotonic() + 10
    while True:
        children = server_children(postmaster)
        if {pid for pid, _ in children} <= cluster["background"] or time.monotonic() > deadline:
            break
        time.sleep(0.01)
    total, _ = proc_cpu(postmaster, True)
    return (total + sum(ticks for _, ticks in children)) / CLK_TCK


# ---- the tools -----------------------------------------------------------------


def pg_table_reset(table):
    psql(f"DROP TABLE IF EXISTS {table} CASCADE")
    psql("CHECKPOINT")


def remove_files(*paths):
    for path in paths:
        for suffix in ("", "-journal", "-wal", "-shm"):
            Path(f"{path}{suffix}").unlink(missing_ok=True)


def define_tools(ctx):
    """Every tool as a dict: name, engine (gpkg, pg or both), reference (the mapfeed
    row its ratio is taken against), reset (untimed, before each run), command
    (argument list for one set) and count (rows it loaded, or None)."""
    work, mapfeed, tools = ctx["work"], ctx["mapfeed"], ctx["tools"]
    gpkg_dir = work / "gpkg"
    gpkg_dir.mkdir(exist_ok=True)
    conn = f"host=127.0.0.1 port={os.environ['PGPORT']} dbname={DATABASE} user={SUPERUSER}"

    def table(s):
        return f"bench_{s['name']}"

    def gpkg_count(path):
        return lambda s: sqlite_count(path(s), table(s))

    def pg_count(s):
        return int(psql(f"SELECT count(*) FROM {table(s)}"))

    def promote(s):
        return [] if s["name"] == "points" else ["-nlt", "PROMOTE_TO_MULTI"]

    def mapfeed_cmd(target, ic):
        return lambda s: [mapfeed, "-o", "create", "-l", f"{table(s)},geom", "-f", s["base"],
                          "-D", "bench", "-s", target, "-srid", str(SRID)] + (["-ic"] if ic else [])

    def shp2pgsql_cmd(dump):
        return lambda s: ["sh", "-c", shlex.join(
            ["shp2pgsql"] + (["-D"] if dump else []) + ["-s", str(SRID), "-I", "-g", "geom",
                                                        str(s["base"]), table(s)])
            + " | psql -q -v ON_ERROR_STOP=1 -o /dev/null"]

    def empty_mapfeed_table(s, check):
        """The set's table as mapfeed creates it (its indexes too), without rows, for an
        append."""
        pg_table_reset(table(s))
        run([mapfeed, "-o", "create", "-l", f"{table(s)},geom", "-f", s["base"], "-D", "bench",
             "-s", pg, "-srid", str(SRID), "-e", "1"])
        psql(f"TRUNCATE {table(s)}")
        if check:
            psql(f"ALTER TABLE {table(s)} ADD CONSTRAINT refused {REFUSED_CHECK}")
        psql("CHECKPOINT")

    def mapfeed_append(s):
        return [mapfeed, "-o", "append", "-l", f"{table(s)},geom", "-f", s["base"], "-D", "bench",
                "-s", pg]

    mapfeed_gpkg = gpkg_dir / "bench.gpkg"
    ogr_gpkg = lambda s: gpkg_dir / f"ogr_{s['name']}.gpkg"
    floor_gpkg = lambda s: gpkg_dir / f"floor_{s['name']}.gpkg"
    pg = f"127.0.0.1:{os.environ['PGPORT']}"
    rows = [
        dict(name="mapfeed gpkg", engine="gpkg", mapfeed=True,
             reset=lambda s: remove_files(mapfeed_gpkg),
             command=mapfeed_cmd(f"gpkg:{gpkg_dir}", False),
             count=gpkg_count(lambda s: mapfeed_gpkg)),
        dict(name="mapfeed gpkg -ic", engine="gpkg", mapfeed=True,
             reset=lambda s: remove_files(mapfeed_gpkg),
             command=mapfeed_cmd(f"gpkg:{gpkg_dir}", True),
             count=gpkg_count(lambda s: mapfeed_gpkg)),
        dict(name="mapfeed pg", engine="pg", mapfeed=True,
             reset=lambda s: pg_table_reset(table(s)),
             command=mapfeed_cmd(pg, False), count=pg_count),
        dict(name="mapfeed pg -ic", engine="pg", mapfeed=True,
             reset=lambda s: pg_table_reset(table(s)),
             command=mapfeed_cmd(pg, True), count=pg_count),
        dict(name="ogr2ogr -f GPKG", engine="gpkg",
             reset=lambda s: remove_files(ogr_gpkg(s)),
             command=lambda s: ["sh", "-c", shlex.join(
                 ["ogr2ogr", "-f", "GPKG", str(ogr_gpkg(s)), f"{s['base']}.shp", "-nln", table(s)]
                 + promote(s)) + " && " + shlex.join(["sqlite3", str(ogr_gpkg(s)), "ANALYZE"])],
             count=gpkg_count(ogr_gpkg)),
        dict(name="ogr2ogr -f PostgreSQL", engine="pg",
             reset=lambda s: pg_table_reset(table(s)),
             command=lambda s: ["sh", "-c", shlex.join(
                 ["ogr2ogr", "--config", "PG_USE_COPY", "YES", "-f", "PostgreSQL", f"PG:{conn}",
                  f"{s['base']}.shp", "-nln", table(s), "-lco", "GEOMETRY_NAME=geom"]
                 + promote(s)) + " && " + shlex.join(["psql", "-qc", f"ANALYZE {table(s)}"])],
             count=pg_count),
        dict(name="shp2pgsql -I | psql", engine="pg",
             reset=lambda s: pg_table_reset(table(s)), command=shp2pgsql_cmd(False),
             count=pg_count),
        dict(name="shp2pgsql -D -I | psql", engine="pg",
             reset=lambda s: pg_table_reset(table(s)), command=shp2pgsql_cmd(True),
             count=pg_count),
        dict(name="floor: read files", engine="both", floor=True, reset=lambda s: None,
             command=lambda s: [tools / "mapfeed_bench_read", s["base"]], count=lambda s: None),
        dict(name="floor: SQLite", engine="gpkg", floor=True,
             reset=lambda s: remove_files(floor_gpkg(s)),
             command=lambda s: [tools / "mapfeed_bench_sqlite_floor", "load", s["rows_file"],
                                floor_gpkg(s), table(s)] + SQLITE_FLOOR_PRAGMAS,
             count=gpkg_count(floor_gpkg)),
        dict(name="floor: COPY binary+GiST+ANALYZE", engine="pg", floor=True,
             reset=lambda s: reset_copy_floor(s),
             command=lambda s: ["sh", "-c", shlex.join(
                 ["psql", "-q", "-v", "ON_ERROR_STOP=1",
                  "-c", f"COPY bench_floor_{s['name']} FROM STDIN (FORMAT binary)",
                  "-c", f"CREATE INDEX ON bench_floor_{s['name']} USING gist (geom)",
                  "-c", f"ANALYZE bench_floor_{s['name']}"]) + " < " + shlex.quote(
                      str(s["copy_file"]))],
             count=lambda s: int(psql(f"SELECT count(*) FROM bench_floor_{s['name']}"))),
        dict(name=PG_PIECES_FLOOR, engine="pg", floor=True,
             reset=lambda s: reset_pieces_floor(s),
             command=lambda s: [tools / "mapfeed_bench_pg_floor", conn,
                                f"bench_pieces_{s['name']}", s["mapfeed_copy_file"], "1000",
                                str(PG_FLOOR_COPY_ROWS)],
             count=lambda s: int(psql(f"SELECT count(*) FROM bench_pieces_{s['name']}"))),
        dict(name="mapfeed pg append", engine="pg", mapfeed=True, only={"refused"},
             reset=lambda s: empty_mapfeed_table(s, False), command=mapfeed_append,
             count=pg_count),
        dict(name="mapfeed pg append, 1% refused", engine="pg", mapfeed=True, only={"refused"},
             reset=lambda s: empty_mapfeed_table(s, True), command=mapfeed_append,
             count=pg_count, expected=lambda s: s["rows"] - s["refused"]),
    ]
    if mapfeed is None:
        for row in rows:
            if row.get("mapfeed"):
                row["skip"] = "not built"
    return rows


def sqlite_count(path, table):
    out = subprocess.run(["sqlite3", str(path), f"SELECT count(*) FROM \"{table}\""],
                         capture_output=True, text=True)
    return int(out.stdout) if out.returncode == 0 and out.stdout.strip().isdigit() else -1


def reset_copy_floor(s):
    name = s["name"]
    psql(f"DROP TABLE IF EXISTS bench_floor_{name}")
    psql(f"CREATE TABLE bench_floor_{name} (LIKE bench_src_{name})")
    psql("CHECKPOINT")


def reset_pieces_floor(s):
    name = s["name"]
    psql(f"DROP TABLE IF EXISTS bench_pieces_{name}")
    psql(f"CREATE TABLE bench_pieces_{name} (LIKE bench_mapfeed_{name})")
    psql("CHECKPOINT")


def prepare_floors(ctx, s):
    """Pre-encodes the rows of a set for the floors, outside the timing: the
    binary COPY file from a table loaded by shp2pgsql, the SQLite rows file from
    a GeoPackage written by mapfeed (by ogr2ogr when mapfeed is not built), so
    that the embedded floor inserts the very rows mapfeed inserts."""
    name, base, work = s["name"], s["base"], ctx["work"]
    src = f"bench_src_{name}"
    psql(f"DROP TABLE IF EXISTS {src}")
    run(["sh", "-c", shlex.join(["shp2pgsql", "-D", "-s", str(SRID), "-g", "geom", str(base), src])
         + " | psql -q -v ON_ERROR_STOP=1 -o /dev/null"])
    s["copy_file"] = work / f"{name}.pgcopy"
    with open(s["copy_file"], "wb") as out:
        subprocess.run(["psql", "-qc", f"COPY {src} TO STDOUT (FORMAT binary)"], stdout=out,
                       check=True)
    src_gpkg = work / f"src_{name}.gpkg"
    if ctx["mapfeed"]:
        run([ctx["mapfeed"], "-o", "create", "-l", "src,geom", "-f", base, "-D", f"src_{name}",
             "-s", f"gpkg:{work}", "-srid", str(SRID), "-noidx"], cwd=work)
    else:
        promote = [] if name == "points" else ["-nlt", "PROMOTE_TO_MULTI"]
        run(["ogr2ogr", "-f", "GPKG", src_gpkg, f"{base}.shp", "-nln", "src", "-lco",
             "SPATIAL_INDEX=NO"] + promote)
    s["rows_file"] = work / f"{name}.rows"
    run([ctx["tools"] / "mapfeed_bench_sqlite_floor", "export", src_gpkg, "src", s["rows_file"]])
    src_gpkg.unlink()
    # The server floor in pieces sends mapfeed's own rows, byte for byte.
    if ctx["mapfeed"] is not None:
        own = f"bench_mapfeed_{name}"
        psql(f"DROP TABLE IF EXISTS {own}")
        run([ctx["mapfeed"], "-o", "create", "-l", f"{own},geom", "-f", base, "-D", DATABASE,
             "-s", f"127.0.0.1:{os.environ['PGPORT']}", "-srid", str(SRID), "-ic", "-noidx"])
        s["mapfeed_copy_file"] = work / f"{name}.mapfeed.pgcopy"
        with open(s["mapfeed_copy_file"], "wb") as out:
            subprocess.run(["psql", "-qc", f"COPY {own} TO STDOUT (FORMAT binary)"], stdout=out,
                           check=True)


# ---- measuring -------------------------------------------------------------------


def parse_time_report(path):
    values = {}
    for line in Path(path).read_text().splitlines():
        key, _, value = line.strip().rpartition(": ")
        values[key] = value
    return (float(values.get("User time (seconds)", "nan")),
            float(values.get("System time (seconds)", "nan")),
            int(values.get("Maximum resident set size (kbytes)", "0")))


def measure(ctx, tool, s, rep):
    tool["reset"](s)
    os.sync()
    logs = BUILD / "logs"
    logs.mkdir(parents=True, exist_ok=True)
    stem = f"{s['name']}-{tool['name'].replace(' ', '_').replace('/', '_')}-{rep}"
    time_file = logs / f"{stem}.time"
    command = ["/usr/bin/time", "-v", "-o", time_file] + [str(a) for a in tool["command"](s)]
    cluster = ctx["cluster"]
    server_before = server_cpu_seconds(cluster)
    started = time.perf_counter()
    with open(logs / f"{stem}.log", "w") as out:
        # Its own process group, so that an interrupted run stops the whole pipeline.
        process = subprocess.Popen(command, stdout=out, stderr=subprocess.STDOUT,
                                   cwd=ctx["work"], start_new_session=True)
        try:
            returncode = process.wait()
        except BaseException:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            raise
    wall = time.perf_counter() - started
    server = server_cpu_seconds(cluster) - server_before
    user, system, rss = parse_time_report(time_file)
    status = "ok"
    if returncode != 0:
        status = f"exit {returncode}"
    else:
        count = tool["count"](s)
        if count is not None and count != tool.get("expected", lambda s: s["rows"])(s):
            status = f"{count} rows"
    return dict(set=s["name"], rows=s["rows"], tool=tool["name"], engine=tool["engine"], rep=rep,
                status=status, wall_s=round(wall, 4), client_user_s=user, client_sys_s=system,
                client_cpu_s=round(user + system, 3),
                server_cpu_s=round(server, 3) if tool["engine"] != "gpkg" else 0.0,
                peak_rss_kb=rss)


# ---- reporting -------------------------------------------------------------------


def summarise(raw, tools, sets):
    summary = []
    for s in sets:
        medians = {}
        for tool in (t for t in tools if runs_on(t, s)):
            runs = [r for r in raw if r["set"] == s["name"] and r["tool"] == tool["name"]]
            good = [r for r in runs if r["status"] == "ok"]
            row = dict(set=s["name"], rows=s["rows"], tool=tool["name"], engine=tool["engine"],
                       runs=len(good))
            if tool.get("skip"):
                row["status"] = tool["skip"]
            elif not good:
                row["status"] = runs[0]["status"] if runs else "not run"
            else:
                row["status"] = "ok" if len(good) == len(runs) else f"{len(runs) - len(good)} failed"
                for key in ("wall_s", "client_cpu_s", "server_cpu_s", "peak_rss_kb"):
                    row[key] = statistics.median(r[key] for r in good)
                row["rows_per_s"] = s["rows"] / row["wall_s"] if row["wall_s"] > 0 else 0
            medians[tool["name"]] = row
            summary.append(row)
        for row in (r for r in summary if r["set"] == s["name"]):
            reference = "mapfeed pg" if row["engine"] == "pg" else "mapfeed gpkg"
            for suffix, ref in (("", reference), ("_ic", reference + " -ic")):
                base = medians.get(ref, {})
                if "wall_s" in row and base.get("wall_s"):
                    row["ratio" + suffix] = row["wall_s"] / base["wall_s"]
    return summary


def fmt(value, pattern):
    return "–" if value is None else pattern.format(value)


def write_markdown(summary, sets, header_lines, path):
    lines = ["# mapfeed load benchmark", ""] + header_lines + [""]
    lines += ["Medians per tool. Ratio: the tool's wall time ÷ mapfeed's on the same engine",
              "(without and with `-ic`); above 1 means mapfeed is faster.", ""]
    for s in sets:
        lines += [f"## {s['name']} ({s['rows']:,} rows, {s['kind']})", "",
                  "| tool | wall s | client CPU s | server CPU s | peak RSS MB | rows/s "
                  "| ÷ mapfeed | ÷ mapfeed -ic | runs |",
                  "|---|--:|--:|--:|--:|--:|--:|--:|---|"]
        for row in (r for r in summary if r["set"] == s["name"]):
            tool = row["tool"].replace("|", "\\|")
            if "wall_s" not in row:
                lines.append(f"| {tool} | {row['status']} | | | | | | | |")
                continue
            server = fmt(row["server_cpu_s"], "{:.2f}") if row["engine"] != "gpkg" else "–"
            status = "" if row["status"] == "ok" else f" ({row['status']})"
            lines.append(
                f"| {tool} | {row['wall_s']:.3f} | {row['client_cpu_s']:.2f} | {server} "
                f"| {row['peak_rss_kb'] / 1024:.1f} | {row['rows_per_s']:,.0f} "
                f"| {fmt(row.get('ratio'), '{:.2f}')} | {fmt(row.get('ratio_ic'), '{:.2f}')} "
                f"| {row['runs']}{status} |")
        lines.append("")
    path.write_text("\n".join(lines + target_lines(summary, sets)))


def target_lines(summary, sets):
    """The Targets table: each goal per data set, its measured value and whether
    it holds; "not measured" where a row has no median."""
    medians = {(r["set"], r["tool"]): r for r in summary if "wall_s" in r}
    lines = ["## Targets", "", "| goal | tool | set | measured | met |", "|---|---|---|--:|---|"]
    for label, only, tool, reference, kind, limit in TARGETS:
        for s in sets:
            if (only and s["name"] not in only) or (not only and s["name"] in VARIANT_SETS):
                continue
            row, ref = medians.get((s["name"], tool)), medians.get((s["name"], reference))
            if row is None or (reference and ref is None):
                measured, met = "not measured", ""
            elif kind == "rss":
                value = row["peak_rss_kb"] / 1024
                measured, met = f"{value:.1f} MB", value <= limit
            elif kind == "within":
                value = row["wall_s"] / ref["wall_s"]
                measured, met = f"{value:.2f}×", value <= limit
            else:
                value = ref["wall_s"] / row["wall_s"]
                measured, met = f"{value:.2f}×", value >= limit
            shown = "" if met == "" else "yes" if met else "**no**"
            lines.append(f"| {label} | {tool} | {s['name']} | {measured} | {shown} |")
    return lines + ["", "Memory flatness and linear time need two scales: compare the peak RSS "
                    "and wall time of a run at scale 0.1 with one at scale 1.", ""]


def write_csv(rows, path, fields):
    with open(path, "w", newline="") as out:
        writer = csv.DictWriter(out, fieldnames=fields, extrasaction="ignore")
        writer.writeheader()
        for row in rows:
            writer.writerow(row)


def write_chart(summary, sets, work, path):
    """One panel per data set: median wall time per tool, mapfeed in blue,
    peers in orange, floors in grey; tools that did not run are left out."""
    colours = {"mapfeed": 1, "peer": 2, "floor": 3}
    script = [f"set terminal pngcairo size 1600,{600 * ((len(sets) + 1) // 2)} font ',10'",
              f"set output '{path}'",
              f"set multiplot layout {(len(sets) + 1) // 2},2 title 'Median wall time per load (s)'",
              "set style fill solid 0.8 border -1", "set boxwidth 0.7", "set grid ytics",
              "set xtics rotate by -35 left", "set yrange [0:*]", "set key off",
              "set linetype 1 lc rgb '#1f77b4'", "set linetype 2 lc rgb '#ff7f0e'",
              "set linetype 3 lc rgb '#999999'", "set bmargin 9"]
    for s in sets:
        data = work / f"chart_{s['name']}.dat"
        rows = [r for r in summary if r["set"] == s["name"] and "wall_s" in r]
        with open(data, "w") as out:
            for i, row in enumerate(rows):
                kind = ("floor" if row["tool"].startswith("floor")
                        else "mapfeed" if row["tool"].startswith("mapfeed") else "peer")
                out.write(f"{i} {row['wall_s']:.4f} {colours[kind]} \"{row['tool']}\"\n")
        script.append(f"set title '{s['name']} ({s['rows']:,} rows)'")
        if rows:
            script.append(f"plot '{data}' using 1:2:3:xtic(4) with boxes lc variable")
        else:
            script.append("plot 0 with lines")
    script.append("unset multiplot")
    run(["gnuplot"], input="\n".join(script) + "\n")


def machine_lines(args, mapfeed):
    cpu = next((line.split(":", 1)[1].strip() for line in open("/proc/cpuinfo")
                if line.startswith("model name")), platform.processor())
    memory = next(int(line.split()[1]) for line in open("/proc/meminfo")
                  if line.startswith("MemTotal"))
    server, postgis = server_versions()
    gdal = run(["ogr2ogr", "--version"]).strip()
    return [f"- Run: {time.strftime('%Y-%m-%d %H:%M UTC', time.gmtime())}, scale {args.scale}, "
            f"{args.reps} repetitions, tools in rotating order",
            f"- Machine: {os.cpu_count()} × {cpu}, {memory // 1024 // 1024} GiB RAM, "
            f"{platform.system()} {platform.release()}",
            f"- Server: {server.split(' on ')[0]}, PostGIS {postgis}, "
            f"fsync on, {', '.join(f'{k}={v}' for k, v in PG_SETTINGS.items() if k != 'fsync')}",
            f"- Peers: {gdal}; shp2pgsql of the same PostGIS",
            f"- mapfeed: {shown_path(mapfeed) if mapfeed else 'not built'}"]


def shown_path(path):
    """The binary's path inside the repository, or only its name: the results
    are committed and name no machine's directories."""
    try:
        return str(path.relative_to(REPO))
    except ValueError:
        return path.name


def results_dir(args):
    """A run's results go to a directory of its group and scale, so that a quick
    run or a run of some tools leaves the full-size run of all of them in place."""
    return RESULTS / args.group / f"scale-{args.scale:g}"


def load_line(loads):
    """How busy the machine was: shared with other work, the timings move with it."""
    cores = sorted(os.sched_getaffinity(0))
    if len(cores) == os.cpu_count():
        pinned = "not pinned"
    elif cores == list(range(cores[0], cores[-1] + 1)):
        pinned = f"pinned to cores {cores[0]}-{cores[-1]}"
    else:
        pinned = f"pinned to cores {','.join(map(str, cores))}"
    shown = ", ".join(f"{name} {before:.1f}–{after:.1f}" for name, before, after in loads)
    return (f"- Load: {pinned}; load average (1 minute) of the whole machine at the start and "
            f"end of each set: {shown}")


def write_outputs(raw, tools, sets, header, work, results):
    results.mkdir(parents=True, exist_ok=True)
    write_csv(raw, results / "raw.csv", list(raw[0].keys()) if raw else ["set"])
    summary = summarise(raw, tools, sets)
    write_csv(summary, results / "summary.csv",
              ["set", "rows", "tool", "engine", "status", "runs", "wall_s", "client_cpu_s",
               "server_cpu_s", "peak_rss_kb", "rows_per_s", "ratio", "ratio_ic"])
    write_markdown(summary, sets, header, results / "results.md")
    write_chart(summary, sets, work, results / "results.png")
    log(f"wrote {results / 'results.md'} and results.png")


# ---- main ------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--scale", type=float, default=1.0, help="data set size (default 1)")
    parser.add_argument("--reps", type=int, default=3, help="repetitions per tool (default 3)")
    parser.add_argument("--mapfeed", help="mapfeed binary (default: a release build of the repo)")
    parser.add_argument("--sets", default=",".join(d[0] for d in DATA_SETS),
                        help="comma-separated data sets")
    parser.add_argument("--tools", help="comma-separated substrings of tool names to run")
    parser.add_argument("--group", default="all",
                        help="results go to bench/results/GROUP/scale-S (default all; name the "
                        "group when --tools or --sets chooses some)")
    parser.add_argument("--no-install", action="store_true", help="never call apt-get")
    args = parser.parse_args()
    # Stopped from outside, still stop the cluster and remove its directory.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))

    if not args.no_install:
        install_packages()
    tools_dir = build_tools()
    mapfeed = find_mapfeed(args.mapfeed)
    log(f"mapfeed: {mapfeed or 'not built'}")
    data_dir = generate_data(tools_dir, args.scale)
    kinds = {name: kind for name, kind, _ in DATA_SETS}
    sets = [dict(name=n, kind=kinds[n], base=data_dir / n,
                 rows=dbf_record_count(data_dir / n)) for n in args.sets.split(",")]
    for s in sets:
        if s["name"] in VARIANT_SETS:
            s["refused"] = refused_record_count(s["base"])

    work = Path(tempfile.mkdtemp(prefix="mapfeed-bench-"))
    work.chmod(0o755)
    cluster = start_cluster(work)
    try:
        ctx = dict(work=work, cluster=cluster, mapfeed=mapfeed, tools=tools_dir)
        tools = define_tools(ctx)
        if args.tools:
            wanted = args.tools.split(",")
            tools = [t for t in tools if any(w in t["name"] for w in wanted)]
        # A set that no chosen tool loads is left out, not measured empty.
        for s in [s for s in sets if not any(runs_on(t, s) for t in tools)]:
            log(f"{s['name']}: no chosen tool loads it; left out")
            sets.remove(s)
        header = machine_lines(args, mapfeed)
        raw = []
        loads = []
        for s in sets:
            load_before = os.getloadavg()[0]
            runnable = [t for t in tools if not t.get("skip") and runs_on(t, s)]
            if runnable and s["name"] not in VARIANT_SETS:
                log(f"{s['name']}: {s['rows']} rows; pre-encoding the floors' rows")
                prepare_floors(ctx, s)
            for rep in range(args.reps if runnable else 0):
                # Rotating the order spreads cache and checkpoint effects over all tools.
                shift = rep % len(runnable)
                for tool in runnable[shift:] + runnable[:shift]:
                    result = measure(ctx, tool, s, rep)
                    raw.append(result)
                    log(f"  {rep + 1}/{args.reps} {tool['name']:34} {result['wall_s']:9.3f} s "
                        f"{result['status']}")
            loads.append((s["name"], load_before, os.getloadavg()[0]))
            # Written after every set, so that a long run leaves what it measured.
            write_outputs(raw, tools, sets[:sets.index(s) + 1], header + [load_line(loads)], work,
                          results_dir(args))
    finally:
        stop_cluster(cluster)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
