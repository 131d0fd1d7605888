"""Writes N rows of 8 columns as csv, xlsx and ods, laid out as spreadsheet programs write them.

The zip parts are written streaming, so a million rows generate in seconds.
usage: generate.py ROWS OUTDIR
"""
import csv
import os
import sys
import tempfile
import zipfile

rows = int(sys.argv[1])
out = sys.argv[2]
WORDS = ["folder", "flyer", "poster", "banner", "card", "sticker", "label", "brochure", "sign", "box"]
NOTES = ["", "rush", "reprint", "sample", "proof"]


def row(i):
    return [i, f"ART-{i:07d}", WORDS[i % 10], (i * 7) % 1000, (i % 400) + 0.25, i % 3 == 0, NOTES[i % 5] or "n", i * 3]


base = os.path.join(out, f"rows{rows}")
with open(base + ".csv", "w", newline="", encoding="utf-8") as f:
    w = csv.writer(f)
    w.writerow(["id", "code", "name", "qty", "price", "active", "note", "total"])
    for i in range(1, rows + 1):
        r = row(i)
        r[5] = "true" if r[5] else "false"
        w.writerow(r)

HEAD = ["id", "code", "name", "qty", "price", "active", "note", "total"]


class Part:
    """A part written to a temporary file, then stored with ordinary (non-streamed) zip headers,
    which every reader understands."""

    def __init__(self, archive, name):
        self.archive, self.name = archive, name

    def __enter__(self):
        self.file = tempfile.NamedTemporaryFile(delete=False)
        return self.file

    def __exit__(self, *exc):
        self.file.close()
        self.archive.write(self.file.name, self.name)
        os.unlink(self.file.name)


def col(c):
    return "ABCDEFGH"[c]


# xlsx: shared strings for texts, as Excel writes them.
strings = {}


def sid(s):
    if s not in strings:
        strings[s] = len(strings)
    return strings[s]


with zipfile.ZipFile(base + ".xlsx", "w", zipfile.ZIP_DEFLATED) as z:
    with Part(z, "xl/worksheets/sheet1.xml") as f:
        f.write(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>')
        for r in range(0, rows + 1):
            values = HEAD if r == 0 else row(r)
            parts = [f'<row r="{r + 1}">']
            for c, v in enumerate(values):
                ref = f"{col(c)}{r + 1}"
                if isinstance(v, bool):
                    parts.append(f'<c r="{ref}" t="b"><v>{int(v)}</v></c>')
                elif isinstance(v, (int, float)):
                    parts.append(f'<c r="{ref}"><v>{v}</v></c>')
                else:
                    parts.append(f'<c r="{ref}" t="s"><v>{sid(v)}</v></c>')
            parts.append("</row>")
            f.write("".join(parts).encode())
        f.write(b"</sheetData></worksheet>")
    with Part(z, "xl/sharedStrings.xml") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="{len(strings)}" uniqueCount="{len(strings)}">'.encode())
        f.write("".join(f"<si><t>{s}</t></si>" for s in strings).encode())
        f.write(b"</sst>")
    z.writestr("[Content_Types].xml", '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/></Types>')
    z.writestr("_rels/.rels", '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr("xl/workbook.xml", '<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Data" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr("xl/_rels/workbook.xml.rels", '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    z.writestr("xl/styles.xml", '<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border/></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs></styleSheet>')

# ods: as LibreOffice writes it, with the trailing repeated empty rows and cells.
NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
      'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"')
with zipfile.ZipFile(base + ".ods", "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
    z.writestr("META-INF/manifest.xml", '<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2"><manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/><manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>')
    with Part(z, "content.xml") as f:
        f.write(f'<?xml version="1.0" encoding="UTF-8"?><office:document-content {NS}><office:body><office:spreadsheet><table:table table:name="Data">'.encode())
        for r in range(0, rows + 1):
            values = HEAD if r == 0 else row(r)
            parts = ["<table:table-row>"]
            for v in values:
                if isinstance(v, bool):
                    t = "true" if v else "false"
                    parts.append(f'<table:table-cell office:value-type="boolean" office:boolean-value="{t}" calcext:value-type="boolean"><text:p>{t.upper()}</text:p></table:table-cell>')
                elif isinstance(v, (int, float)):
                    parts.append(f'<table:table-cell office:value-type="float" office:value="{v}" calcext:value-type="float"><text:p>{v}</text:p></table:table-cell>')
                else:
                    parts.append(f'<table:table-cell office:value-type="string" calcext:value-type="string"><text:p>{v}</text:p></table:table-cell>')
            parts.append('<table:table-cell table:number-columns-repeated="1016"/></table:table-row>')
            f.write("".join(parts).encode())
        f.write(b'<table:table-row table:number-rows-repeated="%d"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>' % max(1, 1048576 - rows - 1))
        f.write(b"</table:table></office:spreadsheet></office:body></office:document-content>")
