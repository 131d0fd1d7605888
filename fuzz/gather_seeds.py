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


# A text longer than the XML reader's pieces (64 KiB), with references, multi-byte characters and
# CR LF all along it, so that some piece boundary falls on each kind.
LONG_TEXT = ("abc &amp; \u00e9\u20ac\U0001F600\r\n &#233; " * 2700)[:66000].encode("utf-8")

# One part of each kind whose text is longer than the reader's window: read through a small
# window, it comes in pieces.
LONG_PARTS = {
    "xlsx_worksheet_fuzzer": b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
    b'<row r="1"><c r="A1" t="inlineStr"><is><t>' + LONG_TEXT + b'</t></is></c><c r="B1" t="str"><v>x</v></c></row>'
    b'</sheetData></worksheet>',
    "xlsx_shared_strings_fuzzer": b'<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>'
    + LONG_TEXT + b"</t></si><si><t><![CDATA[" + LONG_TEXT[:1000] + b"]]></t></si></sst>",
    "ods_content_fuzzer": b'<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
    b'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
    b'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>'
    b'<table:table table:name="S"><table:table-row><table:table-cell office:value-type="string"><text:p>'
    + LONG_TEXT + b"<text:s/>x</text:p></table:table-cell></table:table-row></table:table>"
    b"</office:spreadsheet></office:body></office:document-content>",
}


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
    for target, part in LONG_PARTS.items():
        put(out, target, "long_text", part)
    # The colour tables' names are colour texts as users write them: a few of each list.
    for table in sorted((ROOT / "src" / "colors" / "tables" / "data").glob("*.txt")):
        lines = [line for line in table.read_text(encoding="utf-8").splitlines()
                 if line.strip() and not line.startswith("#")]
        for line in lines[:: max(1, len(lines) // 8)]:
            code, _, name = line.partition(" ")
            put(out, "color_text_fuzzer", table.stem, name.encode("utf-8"))
            put(out, "color_text_fuzzer", table.stem, ("#" + code).encode("utf-8"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
