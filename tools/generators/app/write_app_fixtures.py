"""The order-limits test sheets: the workbook with the patch sheet and its companions, and one
small patch set as comma CSV, semicolon CSV and TSV (byte for byte) and as xlsx for LibreOffice
to turn into ODS. Usage: write_app_fixtures.py OUT_DIR SCRATCH_DIR"""
import os
import sys

from openpyxl import Workbook

out, scratch = sys.argv[1], sys.argv[2]

# The patch sheet: two title rows, shuffled columns with an extra one, a blank row, every kind of
# quantity. Numbers are written as numbers, texts that look like numbers as texts.
PATCH_ROWS = [
    # quantity, description (extra column), article
    (12, "Winkel en archief", 100100),
    ("12.0", "Al 12", 100200),
    ("+12", "Een bestand", 100300),
    (5, "Drie bestanden 5/5/10", 100400),
    None,  # a blank row between data rows
    (7, "Zoekfout", 100500),
    (7, "Geen bestanden", 100600),
    (7, "Padfout", 100700),
    (7, "Leesfout", 100800),
    (7, "Opslagfout", 100900),
    (7, "Zonder limiet", 101000),
    (15, "Limiet 12.0", 101100),
    (7, "Tab, LF en ESC", 101200),
    (7, "Niet-ASCII", 101300),
    (7, "Extra velden", 101400),
    (7, "Leesfout bij patch", 101500),
    (6, "Dubbel, eerste", 101600),
    (0, "Nul", 200100),
    (0.5, "Half", 200200),
    (-4, "Negatief", 200300),
    ("1.", "Punt zonder cijfers", 200400),
    ("1,5", "Komma", 200500),
    ("10K", "Eenheid", 200600),
    (None, "Leeg", 200700),
    ("12345678901234567890", "Twintig cijfers", 200800),
    (9, "Dubbel, tweede", 101600),
    (0, "Dubbel, nul", 101600),
]

wb = Workbook()
ws = wb.active
ws.title = "Bestellimieten"
ws.append(["Bestellimieten Norvo"])
ws.append(["Stand maart 2024"])
ws.append(["max. bestel. Hoev.", "omschrijving", "artikelnr."])
for row in PATCH_ROWS:
    ws.append([] if row is None else list(row))

no_quantity = wb.create_sheet("Zonder aantal")
no_quantity.append(["artikelnr.", "omschrijving"])
no_quantity.append([100100, "Winkel en archief"])

duplicate = wb.create_sheet("Dubbele kop")
duplicate.append(["artikelnr.", "max. bestel. Hoev.", "omschrijving", "omschrijving"])
duplicate.append([100100, 12, "een", "twee"])

dotted = wb.create_sheet("Q1.2024")
dotted.append(["artikelnr.", "max. bestel. Hoev."])
dotted.append([100300, 9])
dotted.append([100100, 11])
wb.save(os.path.join(out, "orders.xlsx"))

# The small patch set, the same rows in every format.
SMALL = [
    ["artikelnr.", "max. bestel. Hoev.", "omschrijving"],
    ["100100", "12", "Folder, zomer"],
    ["100300", "+12", 'Flyer "groot"'],
    ["100400", "3.7", "Kaart Zürich"],
]


def quoted(field, separator):
    if separator in field or '"' in field:
        return '"' + field.replace('"', '""') + '"'
    return field


def write_text(name, separator, quote):
    lines = [separator.join(quoted(f, separator) if quote else f for f in row) for row in SMALL]
    with open(os.path.join(out, name), "wb") as f:
        f.write(("\n".join(lines) + "\n").encode("utf-8"))


write_text("patch_small_comma.csv", ",", True)
write_text("patch_small_semicolon.csv", ";", True)
write_text("patch_small.tsv", "\t", False)

small = Workbook()
sheet = small.active
sheet.title = "Blad1"
sheet.append(SMALL[0])
for article, quantity, description in SMALL[1:]:
    # Numbers where a spreadsheet program would keep numbers; "+12" stays the text it is.
    value = quantity if quantity.startswith("+") else (float(quantity) if "." in quantity else int(quantity))
    sheet.append([int(article), value, description])
small.save(os.path.join(scratch, "patch_small.xlsx"))
