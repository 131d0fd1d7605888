"""Hostile spreadsheet files: small archives that expand to far more than they hold, archives whose
headers lie, texts used by thousands of cells, and files of too many cells or sheets.

    write_hostile_files.py OUTDIR [--scale full|test] [--only NAME,NAME...]

`full` writes the files at the sizes that the reader's notes (docs/spreadsheet.md) measure; `test`
writes the same kinds small enough for the test suite, which calls this script at test time. The
two tiny archives with lying headers are committed in tests/data/spreadsheet/ (`--only
lying_headers.xlsx,lying_headers.ods`).

The zip archives are written by hand: a bomb is a deflate stream of one block of blanks repeated
(so gigabytes cost seconds to write), and some headers must be able to lie.
"""
import argparse
import os
import struct
import zlib

MIB = 1 << 20
GIB = 1 << 30

REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
ODS_MIME = b"application/vnd.oasis.opendocument.spreadsheet"
ODS_NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
          'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
          'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"')


class Part:
    """One archive entry: its deflate stream as pieces (a piece may be written many times), the
    CRC and size of what it inflates to, and the sizes its headers declare."""

    def __init__(self, name, pieces, crc, size, stored=False):
        self.name, self.pieces, self.crc, self.size, self.stored = name, pieces, crc, size, stored
        self.compressed = sum(len(data) * times for data, times in pieces)
        self.declared_size = size
        self.declared_compressed = self.compressed


def deflated(name, data):
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    stream = compressor.compress(data) + compressor.flush()
    return Part(name, [(stream, 1)], zlib.crc32(data), len(data))


def stored(name, data):
    return Part(name, [(data, 1)], zlib.crc32(data), len(data), stored=True)


def blank_bomb(name, prefix, blanks, suffix):
    """`prefix`, `blanks` blanks, `suffix`, deflated. After a flush the stream of one mebibyte of
    blanks refers only to the blanks before it, so it can be repeated as often as needed."""
    compressor = zlib.compressobj(9, zlib.DEFLATED, -15)
    block = b" " * MIB
    repeats, rest = divmod(blanks, MIB)
    if repeats < 2:
        return deflated(name, prefix + b" " * blanks + suffix)
    head = compressor.compress(prefix + block) + compressor.flush(zlib.Z_SYNC_FLUSH)
    body = compressor.compress(block) + compressor.flush(zlib.Z_SYNC_FLUSH)
    tail = compressor.compress(b" " * rest + suffix) + compressor.flush()
    crc = zlib.crc32(prefix)
    for _ in range(repeats):
        crc = zlib.crc32(block, crc)
    crc = zlib.crc32(b" " * rest + suffix, crc)
    return Part(name, [(head, 1), (body, repeats - 1), (tail, 1)], crc, len(prefix) + blanks + len(suffix))


def write_zip(path, parts):
    """Writes the parts with the sizes their headers declare (ZIP64 fields where they need them)."""
    central = b""
    offset = 0
    with open(path, "wb") as f:
        for part in parts:
            name = part.name.encode()
            method = 0 if part.stored else 8
            big = part.declared_size >= 0xFFFFFFFF or part.declared_compressed >= 0xFFFFFFFF
            extra = struct.pack("<HHQQ", 1, 16, part.declared_size, part.declared_compressed) if big else b""
            size32 = 0xFFFFFFFF if big else part.declared_size
            compressed32 = 0xFFFFFFFF if big else part.declared_compressed
            version = 45 if big else 20
            f.write(struct.pack("<IHHHHHIIIHH", 0x04034B50, version, 0, method, 0, 0x21, part.crc, compressed32,
                                size32, len(name), len(extra)) + name + extra)
            for data, times in part.pieces:
                for _ in range(times):
                    f.write(data)
            central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, version, version, 0, method, 0, 0x21, part.crc,
                                   compressed32, size32, len(name), len(extra), 0, 0, 0, 0, offset) + name + extra
            offset += 30 + len(name) + len(extra) + part.compressed
        f.write(central)
        f.write(struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(parts), len(parts), len(central), offset, 0))


def xlsx_parts(sheets=(("S", "rId1"),), shared_strings=False):
    workbook = (f'<?xml version="1.0"?><workbook xmlns="{MAIN}" xmlns:r="{REL}"><sheets>'
                + "".join(f'<sheet name="{name}" sheetId="1" r:id="{rid}"/>' for name, rid in sheets)
                + "</sheets></workbook>")
    rels = (f'<?xml version="1.0"?><Relationships>'
            f'<Relationship Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"/>'
            + (f'<Relationship Id="rId2" Type="{REL}/sharedStrings" Target="sharedStrings.xml"/>' if shared_strings else "")
            + "</Relationships>")
    return [deflated("xl/workbook.xml", workbook.encode()), deflated("xl/_rels/workbook.xml.rels", rels.encode())]


WORKSHEET_HEAD = f'<?xml version="1.0"?><worksheet xmlns="{MAIN}"><sheetData><row r="1"><c r="A1"><v>1</v></c>'.encode()
WORKSHEET_TAIL = b'<c r="B1"><v>2</v></c></row></sheetData></worksheet>'


def blank_worksheet(out, name, blanks, declared_size=None):
    """Two cells with `blanks` blanks between them; the header may declare another size."""
    sheet = blank_bomb("xl/worksheets/sheet1.xml", WORKSHEET_HEAD, blanks, WORKSHEET_TAIL)
    if declared_size is not None:
        sheet.declared_size = declared_size
    write_zip(os.path.join(out, name), xlsx_parts() + [sheet])


def blank_shared_strings(out, name, blanks):
    sheet = deflated("xl/worksheets/sheet1.xml", f'<?xml version="1.0"?><worksheet xmlns="{MAIN}"><sheetData><row r="1">'
                     '<c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row></sheetData></worksheet>'.encode())
    strings = blank_bomb("xl/sharedStrings.xml", f'<?xml version="1.0"?><sst xmlns="{MAIN}"><si><t>first</t></si>'.encode(),
                         blanks, b"<si><t>second</t></si></sst>")
    write_zip(os.path.join(out, name), xlsx_parts(shared_strings=True) + [sheet, strings])


def ods_content(tables):
    return (f'<?xml version="1.0" encoding="UTF-8"?><office:document-content {ODS_NS}><office:body><office:spreadsheet>'
            + tables + "</office:spreadsheet></office:body></office:document-content>")


def blank_content(out, name, blanks):
    head, tail = ods_content('<table:table table:name="S"><table:table-row><table:table-cell office:value-type="float" '
                             'office:value="1"/>|<table:table-cell office:value-type="float" office:value="2"/>'
                             '</table:table-row></table:table>').split("|")
    write_zip(os.path.join(out, name), [stored("mimetype", ODS_MIME),
                                        blank_bomb("content.xml", head.encode(), blanks, tail.encode())])


def long_text(length, needs_cleaning):
    """A text of `length` characters; one that the sheet clean-up changes, or one it keeps."""
    words = ("word " * (length // 5 + 1))[: length - 2]
    return (" " + words + "\n") if needs_cleaning else ("<" + words + ">")


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def shared_text(out, name, uses, needs_cleaning=True, length=MIB):
    """One long shared string, used by `uses` cells in rows of 100."""
    rows = []
    for r in range(uses // 100):
        rows.append(f'<row r="{r + 1}">' + "".join(f'<c r="{col(c)}{r + 1}" t="s"><v>0</v></c>' for c in range(100)) + "</row>")
    sheet = deflated("xl/worksheets/sheet1.xml", (f'<?xml version="1.0"?><worksheet xmlns="{MAIN}"><sheetData>'
                                                  + "".join(rows) + "</sheetData></worksheet>").encode())
    strings = deflated("xl/sharedStrings.xml", (f'<?xml version="1.0"?><sst xmlns="{MAIN}"><si><t xml:space="preserve">'
                                                + escape(long_text(length, needs_cleaning)) + "</t></si></sst>").encode())
    write_zip(os.path.join(out, name), xlsx_parts(shared_strings=True) + [sheet, strings])


def repeated_text(out, name, uses, needs_cleaning=True, length=MIB):
    """One long text in one ODS cell, repeated over `uses` columns."""
    cell = (f'<table:table-cell office:value-type="string" table:number-columns-repeated="{uses}"><text:p>'
            + escape(long_text(length, needs_cleaning)) + "</text:p></table:table-cell>")
    content = ods_content(f'<table:table table:name="S"><table:table-row>{cell}</table:table-row></table:table>')
    write_zip(os.path.join(out, name), [stored("mimetype", ODS_MIME), deflated("content.xml", content.encode())])


def col(c):
    letters = ""
    c += 1
    while c:
        c, digit = divmod(c - 1, 26)
        letters = chr(65 + digit) + letters
    return letters


def tiny_cells_csv(out, name, size):
    line = ("a," * 49 + "a\n").encode()
    with open(os.path.join(out, name), "wb") as f:
        for _ in range(size // len(line)):
            f.write(line)


def many_sheets(out, name, count):
    parts = xlsx_parts(sheets=[(f"S{i}", "rId1") for i in range(count)])
    parts.append(deflated("xl/worksheets/sheet1.xml", WORKSHEET_HEAD + WORKSHEET_TAIL))
    write_zip(os.path.join(out, name), parts)


def many_tables(out, name, count):
    tables = "".join(f'<table:table table:name="S{i}"/>' for i in range(count))
    write_zip(os.path.join(out, name), [stored("mimetype", ODS_MIME), deflated("content.xml", ods_content(tables).encode())])


def lying_headers(out, name):
    """The smallest archive the reader opens, whose one entry claims almost 4 GiB, compressed and
    inflated, though the whole file is a few dozen bytes."""
    if name.endswith(".ods"):
        part = stored("mimetype", ODS_MIME)
    else:
        part = deflated("xl/workbook.xml", b"<workbook/>")
    part.declared_size = part.declared_compressed = 0xFFFFFFFE
    write_zip(os.path.join(out, name), [part])


def grid(out, name, rows, columns):
    """`rows` rows of `columns` whole numbers, written as spreadsheet programs lay them out."""
    compressor = zlib.compressobj(6, zlib.DEFLATED, -15)
    pieces, crc, size = [], 0, 0

    def add(data):
        nonlocal crc, size
        crc, size = zlib.crc32(data, crc), size + len(data)
        chunk = compressor.compress(data)
        if chunk:
            pieces.append((chunk, 1))

    add(f'<?xml version="1.0"?><worksheet xmlns="{MAIN}"><sheetData>'.encode())
    letters = [col(c) for c in range(columns)]
    for r in range(1, rows + 1):
        add((f'<row r="{r}">' + "".join(f'<c r="{letters[c]}{r}"><v>{(r * 31 + c) % 100000}</v></c>'
                                        for c in range(columns)) + "</row>").encode())
    add(b"</sheetData></worksheet>")
    pieces.append((compressor.flush(), 1))
    sheet = Part("xl/worksheets/sheet1.xml", pieces, crc, size)
    write_zip(os.path.join(out, name), xlsx_parts() + [sheet])


def kinds(scale):
    """Name -> writer. At the test scale the bombs inflate to 192 MiB instead of gigabytes."""
    full = scale == "full"
    bomb = int(2.9 * GIB) if full else 192 * MIB
    kinds = {
        "lying_size.xlsx": lambda out, n: blank_worksheet(out, n, int(1.9 * GIB) if full else bomb, declared_size=64),
        "blank_worksheet.xlsx": lambda out, n: blank_worksheet(out, n, bomb),
        "blank_shared_strings.xlsx": lambda out, n: blank_shared_strings(out, n, bomb),
        "blank_content.ods": lambda out, n: blank_content(out, n, bomb),
        # Full: honestly 5 GiB; test: a small part that only declares 5 GiB.
        "declared_past_limit.xlsx": lambda out, n: blank_worksheet(out, n, 5 * GIB) if full
        else blank_worksheet(out, n, 1000, declared_size=5 * GIB),
        "shared_text_2000.xlsx": lambda out, n: shared_text(out, n, 2000),
        "repeated_text_2000.ods": lambda out, n: repeated_text(out, n, 2000),
        "many_sheets.xlsx": lambda out, n: many_sheets(out, n, 200000),
        "many_sheets.ods": lambda out, n: many_tables(out, n, 200000),
        "lying_headers.xlsx": lying_headers,
        "lying_headers.ods": lying_headers,
    }
    if full:
        kinds.update({
            "lying_size_past_limit.xlsx": lambda out, n: blank_worksheet(out, n, int(3.5 * GIB), declared_size=64),
            "shared_text_20000.xlsx": lambda out, n: shared_text(out, n, 20000),
            "shared_clean_text_20000.xlsx": lambda out, n: shared_text(out, n, 20000, needs_cleaning=False),
            "repeated_text_20000.ods": lambda out, n: repeated_text(out, n, 20000),
            "tiny_cells.csv": lambda out, n: tiny_cells_csv(out, n, 100 * 1000 * 1000),
            "grid_1m_x16.xlsx": lambda out, n: grid(out, n, 1000000, 16),
        })
    return kinds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("out")
    parser.add_argument("--scale", choices=("full", "test"), default="full")
    parser.add_argument("--only", default="")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    chosen = kinds(args.scale)
    names = [name for name in args.only.split(",") if name] or list(chosen)
    for name in names:
        chosen[name](args.out, name)


if __name__ == "__main__":
    main()
