"""Delimited-text fixtures, written byte for byte (encodings, BOM and line ends matter)."""
import os
import sys

out = sys.argv[1]


def write(name, data: bytes):
    with open(os.path.join(out, name), "wb") as f:
        f.write(data)


# Comma separated as spreadsheet programs export it: BOM, CRLF, quoted fields with commas,
# doubled quotes and a line break inside a field.
write("comma_bom.csv", "\ufeff".encode() + (
    '"artikelnr.","max. bestel. Hoev.","omschrijving"\r\n'
    '"A-100",12,"Folder, A4"\r\n'
    '"A-200",5,"Say ""hi"""\r\n'
    '"A-300",7,"two\r\nlines"\r\n').encode("utf-8"))

# Semicolon separated (a European locale's "CSV"), first fields quoted.
write("semicolon.csv", (
    '"artikelnr.";"max. bestel. Hoev."\n'
    '"B-1";"3"\n'
    'B-2;4\n').encode("utf-8"))

# Tab separated with a csv extension.
write("tab_separated.csv", b"a\tb\tc\n1\t2\t3\n")

# A backup file as the application writes it: four tab-separated columns, LF, no BOM.
write("backup.tsv", (
    "artikelnr.\tmax. bestel. Hoev.\t@rid\t@description\n"
    "A-100\t12\t#12:34\tFolder \"A4\"\n"
    "A-200\t5\t#12:35\tKaart\n").encode("utf-8"))

# Faults.
write("unclosed_quote.csv", b'a,b\n"c,d\ne,f\n')
write("malformed_utf8.csv", b"a,b\n\xc3\x28,x\n")
write("not_a_zip.xlsx", b"artikelnr.,max\nA,1\n")
