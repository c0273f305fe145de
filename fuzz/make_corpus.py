#!/usr/bin/env python3
"""Makes the fuzz targets' seed corpus from real shapefiles.

Usage: fuzz/make_corpus.py DIR...   (directories holding .shp/.shx/.dbf/.prj)

Writes fuzz/corpus/<target>/<name>: the .dbf headers, the first 100 bytes of
each .shp and .shx, the .prj texts (alone and paired), record contents and
geometry payloads of the first records of each file, and a few command
lines. Only small pieces are kept, so the corpus stays small.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")
RECORDS_PER_FILE = 3
MAX_RECORD_BYTES = 4096
MAX_DBF_BYTES = 2048


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def records(shp):
    position = 100
    while position + 8 <= len(shp):
        words = struct.unpack(">i", shp[position + 4:position + 8])[0]
        content = shp[position + 8:position + 8 + 2 * words]
        yield content
        position += 8 + 2 * words


def part_count(content):
    """Parts of a polyline or polygon record (types 3, 5, 13, 15, 23, 25), else 0."""
    if len(content) < 40 or struct.unpack("<i", content[:4])[0] not in (3, 5, 13, 15, 23, 25):
        return 0
    return struct.unpack("<i", content[36:40])[0]


def chosen_records(shp):
    """Numbers of the first records and of the first records with several
    parts (rings with holes, several outer rings), small ones only."""
    small = [(n, c) for n, c in enumerate(records(shp), 1) if len(c) <= MAX_RECORD_BYTES]
    first = [n for n, _ in small[:RECORDS_PER_FILE]]
    multi = [n for n, c in small if part_count(c) >= 2][:RECORDS_PER_FILE]
    return sorted(set(first + multi))


def add_data_set(base):
    name = os.path.basename(base)
    if os.path.exists(base + ".dbf"):
        dbf = read(base + ".dbf")
        if len(dbf) >= 12:
            header_length, record_length = struct.unpack("<hh", dbf[8:12])
            keep = max(header_length, 0) + 2 * max(record_length, 0)  # two records
            put("fuzz_dbf_header", name, dbf[:min(keep, MAX_DBF_BYTES)])
    for suffix in (".shp", ".shx"):
        if os.path.exists(base + suffix):
            put("fuzz_shape_file_header", name + suffix, read(base + suffix)[:100])
    if os.path.exists(base + ".shp"):
        for number in chosen_records(read(base + ".shp")):
            content = list(records(read(base + ".shp")))[number - 1]
            put("fuzz_shape_record", "%s-%d" % (name, number), content)
            put("fuzz_geometry_payload", "%s-%d" % (name, number),
                struct.pack("<ii", 0x40000, 4326) + content)
    if os.path.exists(base + ".prj"):
        prj = read(base + ".prj")
        put("fuzz_projection_text", name, prj)
        put("fuzz_projection_text", name + "-self", prj + b"\0" + prj)
        put("fuzz_projection_text", name + "-lower", prj + b"\0" + prj.lower().replace(b'"', b""))


COMMAND_LINES = {
    "create": ["-o", "create", "-l", "Roads,Geom", "-f", "data/roads.shp", "-D", "GisDB",
               "-c", "500", "-log"],
    "append": ["-o", "append", "-l", "roads,geom", "-f", "roads", "-D", "gis", "-s",
               "gpkg:out", "-u", "me", "-p", "secret", "-b", "11", "-e", "20", "-ic"],
    "sql": ["-o", "sql", "-l", "t,g", "-f", "x", "-in", "dbs1", "-put", "sb1,sb2", "-ext",
            "16", "-next", "32", "-log", "logs"],
    "init": ["-o", "init", "-l", ",t,,g", "-f", "a.shp.shp", "-D", "db", "-srid", "-4",
             "-noidx", "-trc", "trace.txt,2"],
    "version": ["-V"],
}


# The statement forms that the utility sends and the engines recognise.
STATEMENTS = {
    "drop": "DROP TABLE roads;",
    "delete": "DELETE FROM geometry_columns WHERE f_table_name = 'roads';",
    "create": "CREATE TABLE roads\n(\n\tse_row_id integer not null,\n\tAREA decimal(24,15),\n"
              "\tNAME char(80),\n\tCRESS_ID integer,\n\tLANES smallint,\n\tOPENED date,\n"
              "\tLIT boolean,\n\tLEN float,\n\tgeom ST_MultiPolygon\n) IN dbs1 PUT geom IN (sb1, sb2)"
              " EXTENT SIZE 16 NEXT SIZE 32;",
    "register": "INSERT INTO geometry_columns\n(\n        f_table_catalog,\n        f_table_schema,\n"
                "        f_table_name,\n        f_geometry_column,\n        geometry_type,\n"
                "        srid\n)\nVALUES ('gis', USER, 'roads', 'geom', 11, 4326);",
    "btree": "CREATE UNIQUE INDEX roads_ix1 ON roads(se_row_id) USING btree;",
    "pk": "ALTER TABLE roads ADD CONSTRAINT PRIMARY KEY (se_row_id)\n CONSTRAINT roads_pk;",
    "rtree": "CREATE INDEX roads_ix2 ON roads(geom ST_Geometry_ops) USING rtree;",
    "statistics": "UPDATE STATISTICS FOR TABLE roads;",
    "insert": "INSERT INTO roads\n(\n\tse_row_id,\n\tNAME,\n\tLANES,\n\tgeom\n)\n"
              "VALUES\n(\n\t?,\n\t?,\n\t?,\n\t?\n);",
    "lock": "LOCK TABLE roads IN EXCLUSIVE MODE;",
    "max": "SELECT MAX(se_row_id) FROM roads;",
    "trace": "EXECUTE FUNCTION SE_Trace('trace.txt',2);",
    "srid": "select srid from geometry_columns where f_table_name = ? and f_geometry_column = ?",
    "srtext": "select srtext , falsem from spatial_references where srid = ?",
}


# Field texts behind their selector bytes (see each target's head comment).
FIELD_VALUES = {
    "date": b"\x0320170131",
    "int": b"\x57-2147483648",
    "latin1": b"\x03Recife \xe9 \xe7\xe3o",
    "plain": b"\x0019991231",
}
PG_TEXT_INPUTS = {
    "int4": b"\x01\x00\x00  -2147483648 ",
    "numeric": b"\x05\x08\x00  12345.678 ",
    "float": b"\x04\x00\x00 1.5e300",
    "date": b"\x06\x00\x0020170131",
    "text": b"\x07\x0a\x00Recife \xc3\xa9",
}


def main():
    for folder in sys.argv[1:]:
        bases = sorted({os.path.splitext(os.path.join(folder, f))[0] for f in os.listdir(folder)
                        if f.endswith((".shp", ".dbf", ".prj"))})
        for base in bases:
            add_data_set(base)
    for name, args in COMMAND_LINES.items():
        put("fuzz_command_line", name, b"\0".join(a.encode() for a in args))
    for name, text in STATEMENTS.items():
        put("fuzz_statement_forms", name, text.encode())
        put("fuzz_pg_statement_forms", name, text.encode())
    for name, data in FIELD_VALUES.items():
        put("fuzz_field_values", name, data)
    for name, data in PG_TEXT_INPUTS.items():
        put("fuzz_pg_text_input", name, data)


if __name__ == "__main__":
    main()
