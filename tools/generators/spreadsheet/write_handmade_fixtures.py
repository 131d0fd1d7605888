"""Small hand-made xlsx and ods archives for cases that no program at hand writes."""
import os
import sys
import zipfile

out = sys.argv[1]
ODS_NS = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
          'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
          'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
          'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
          'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"')


def ods(name, tables, styles=""):
    with zipfile.ZipFile(os.path.join(out, name), "w") as z:
        z.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet")
        z.writestr("content.xml",
                   f'<?xml version="1.0" encoding="UTF-8"?><office:document-content {ODS_NS}>'
                   f'<office:automatic-styles>{styles}</office:automatic-styles>'
                   f'<office:body><office:spreadsheet>{tables}</office:spreadsheet></office:body>'
                   '</office:document-content>', zipfile.ZIP_DEFLATED)


def cell(value_attrs="", text=None, extra=""):
    body = "" if text is None else f"<text:p>{text}</text:p>"
    return f"<table:table-cell {value_attrs} {extra}>{body}</table:table-cell>"


S = 'office:value-type="string"'
ods("marks.ods", '<table:table table:name="Marks">'
    '<table:table-row>'
    + cell(S, "a<text:line-break/>b") + cell(S, "c<text:tab/>d") + cell(S, "e<text:s text:c=\"3\"/>f")
    + cell(S, "g<text:s/>h") + cell(S, "<text:span>sp</text:span>an") +
    '</table:table-row>'
    '<table:table-row>'
    + cell('office:value-type="float" office:value="1" table:formula="of:=TRUE()"', "TRUE")
    + cell('office:value-type="float" office:value="0" table:formula="of:=TRUE()"', "x")
    + cell('office:value-type="date" office:date-value="2023-01-15"', "x")
    + cell('office:value-type="date" office:date-value="2023-01-15T10:30:00+01:00"', "x")
    + cell('office:value-type="time" office:time-value="PT01H05M09S"', "x") +
    '</table:table-row>'
    # Covered cell inside the row, an empty repeated run between values, trailing empties.
    '<table:table-row>'
    + cell(S, "m", 'table:number-columns-spanned="2"') + '<table:covered-table-cell/>'
    + '<table:table-cell table:number-columns-repeated="2"/>' + cell(S, "n", 'table:style-name="ce1"')
    + '<table:table-cell table:number-columns-repeated="16370"/>' +
    '</table:table-row>'
    '<table:table-row table:number-rows-repeated="2">' + cell(S, "twice") + '</table:table-row>'
    '<table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>'
    '</table:table>',
    styles='<style:style style:name="ce1" style:family="table-cell">'
           '<style:table-cell-properties fo:background-color="#ffff00"/></style:style>')

# Hostile: a value repeated past any sane size, and a blank run too long to lay out.
ods("repeat_bomb.ods", '<table:table table:name="Bomb"><table:table-row table:number-rows-repeated="100000000">'
    + cell(S, "x", 'table:number-columns-repeated="1000"') + '</table:table-row></table:table>')


def xlsx(name, sheet_xml, rels_prefix="", shared=None, inline_extra=""):
    with zipfile.ZipFile(os.path.join(out, name), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')
        z.writestr("xl/workbook.xml",
                   '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
                   'xmlns:rel="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
                   '<sheets><sheet name="Data" sheetId="1" rel:id="rId1"/></sheets></workbook>')
        rels = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                f'<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="{rels_prefix}worksheets/sheet1.xml"/>'
                f'<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="{rels_prefix}styles.xml"/>')
        if shared is not None:
            rels += f'<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="{rels_prefix}sharedStrings.xml"/>'
            z.writestr("xl/sharedStrings.xml", shared)
        z.writestr("xl/_rels/workbook.xml.rels", rels + "</Relationships>")
        z.writestr("xl/styles.xml",
                   '<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                   '<fills count="3"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill>'
                   '<fill><patternFill patternType="solid"><fgColor rgb="FFFFFF00"/><bgColor rgb="FF00FF00"/></patternFill></fill></fills>'
                   '<cellStyleXfs count="1"><xf numFmtId="0" fillId="0"/></cellStyleXfs>'
                   '<cellXfs count="3"><xf numFmtId="0" fillId="0"/><xf numFmtId="14" fillId="0"/><xf numFmtId="0" fillId="2"/></cellXfs>'
                   '</styleSheet>')
        z.writestr("xl/worksheets/sheet1.xml",
                   '<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
                   f'<sheetData>{sheet_xml}</sheetData></worksheet>')


SST = ('<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
       '<si><t>shared</t></si><si><r><t>run </t></r><r><t>two</t></r></si></sst>')
# Targets written from the package root ("/xl/..."), as some writers do, for all three parts.
xlsx("absolute_targets.xlsx",
     '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" s="1"><v>44927</v></c>'
     '<c r="D1" s="2" t="inlineStr"><is><r><t>in</t></r><r><t>line</t></r></is></c></row>',
     rels_prefix="/xl/", shared=SST)
# A single stray cell at the far corner of the grid.
xlsx("far_cell.xlsx", '<row r="1"><c r="A1"><v>1</v></c></row><row r="1048576"><c r="XFD1048576"><v>2</v></c></row>')
# Entity declarations must never expand.
xlsx("entities.xlsx", '<row r="1"><c r="A1" t="s"><v>0</v></c></row>', shared=(
    '<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>'
    '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><si><t>&b;&amp;&#65;</t></si></sst>'))

# A workbook cut off in the middle of the archive.
with open(os.path.join(out, "sheetjs_shared.xlsx"), "rb") as f:
    data = f.read()
with open(os.path.join(out, "truncated.xlsx"), "wb") as f:
    f.write(data[: len(data) // 2])


def compound_file(name, streams):
    """An OLE compound file (version 3, 512-byte sectors) whose root holds empty streams of the
    given names: the container of a password-protected xlsx ("EncryptionInfo",
    "EncryptedPackage") and of an old binary workbook ("Workbook"). The reader looks only at the
    signature and the stream names, so the streams stay empty; no program at hand writes an
    encrypted xlsx without a window."""
    import struct
    free, end_of_chain, fat_sector, no_stream = 0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF
    header = bytearray(512)
    header[0:8] = bytes.fromhex("d0cf11e0a1b11ae1")
    struct.pack_into("<HHHHH", header, 24, 0x003E, 0x0003, 0xFFFE, 9, 6)
    struct.pack_into("<IIIIIIIII", header, 40, 0, 1, 1, 0, 4096, end_of_chain, 0, end_of_chain, 0)
    struct.pack_into("<I", header, 76, 0)  # the FAT is sector 0
    for i in range(1, 109):
        struct.pack_into("<I", header, 76 + 4 * i, free)
    fat = struct.pack("<II", fat_sector, end_of_chain) + struct.pack("<I", free) * 126

    def entry(entry_name, kind, color, left, right, child):
        e = bytearray(128)
        encoded = (entry_name + "\0").encode("utf-16-le") if entry_name else b""
        e[0:len(encoded)] = encoded
        struct.pack_into("<HBBIII", e, 64, len(encoded), kind, color, left, right, child)
        struct.pack_into("<IQ", e, 116, end_of_chain if kind else 0, 0)
        return bytes(e)

    # The siblings form a red-black tree ordered by name length, then name: each stream is the
    # right sibling of the one before, the first black and the others red.
    ordered = sorted(streams, key=lambda s: (len(s), s.upper()))
    entries = [entry("Root Entry", 5, 1, no_stream, no_stream, 1)]
    for i, stream in enumerate(ordered):
        entries.append(entry(stream, 2, 1 if i == 0 else 0, no_stream,
                             i + 2 if i + 1 < len(ordered) else no_stream, no_stream))
    while len(entries) % 4:
        entries.append(entry("", 0, 0, no_stream, no_stream, no_stream))
    with open(os.path.join(out, name), "wb") as f:
        f.write(bytes(header) + fat + b"".join(entries))


compound_file("password_protected.xlsx", ["EncryptionInfo", "EncryptedPackage"])
compound_file("old_binary.xlsx", ["Workbook"])
