#!/usr/bin/env python3
"""Gathers the seed inputs of every fuzz target from the test fixtures, into OUT/<target>/.

The fixtures stay where they are (tests/data); only what a target reads is copied: whole files
for the file targets, and the worksheets, shared strings and ODS content taken out of the
archives for the part targets. Archives that do not open (the broken fixtures) are still seeds
of the file targets. Seeds of our own, for what the fixtures do not hold, are committed in
fuzz/seeds/<target>/ and read from there by the runner.

    fuzz/gather_seeds.py OUT
"""
import hashlib
import pathlib
import sys
import zipfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
DATA = ROOT / "tests" / "data"


def put(out, target, name, data):
    folder = out / target
    folder.mkdir(parents=True, exist_ok=True)
    # Named by content, so that a fixture and a part with the same bytes make one seed.
    digest = hashlib.sha1(data).hexdigest()[:12]
    (folder / f"{name}-{digest}").write_bytes(data)


def parts(path):
    try:
        with zipfile.ZipFile(path) as archive:
            for info in archive.infolist():
                try:
                    yield info.filename, archive.read(info)
                except (zipfile.BadZipFile, OSError, EOFError, NotImplementedError, RuntimeError):
                    continue
    except (zipfile.BadZipFile, OSError, EOFError):
        return


def main(out):
    out = pathlib.Path(out)
    fixtures = sorted(p for p in DATA.rglob("*") if p.is_file())
    for path in fixtures:
        data = path.read_bytes()
        suffix = path.suffix.lower()
        stem = path.stem
        if suffix in (".csv", ".tsv"):
            # Both readers get every delimited file: the csv reader also tries tabs.
            put(out, "csv_fuzzer", stem, data)
            put(out, "tsv_fuzzer", stem, data)
        elif suffix == ".xlsx":
            put(out, "xlsx_fuzzer", stem, data)
            for name, part in parts(path):
                if name.startswith("xl/worksheets/") and name.endswith(".xml"):
                    put(out, "xlsx_worksheet_fuzzer", stem, part)
                elif name == "xl/sharedStrings.xml":
                    put(out, "xlsx_shared_strings_fuzzer", stem, part)
        elif suffix == ".ods":
            put(out, "ods_fuzzer", stem, data)
            for name, part in parts(path):
                if name == "content.xml":
                    put(out, "ods_content_fuzzer", stem, part)
        elif suffix == ".json":
            put(out, "json_fuzzer", stem, data)
    # The colour tables' names are colour texts as users write them: a few of each list.
    for table in sorted((ROOT / "src" / "colors" / "tables" / "data").glob("*.txt")):
        lines = [line for line in table.read_text(encoding="utf-8").splitlines() if line.strip() and not line.startswith("#")]
        for line in lines[:: max(1, len(lines) // 8)]:
            code, _, name = line.partition(" ")
            put(out, "color_text_fuzzer", table.stem, name.encode("utf-8"))
            put(out, "color_text_fuzzer", table.stem, ("#" + code).encode("utf-8"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
