"""An order list as the firm's staff keep it, the source of the semicolon csv that LibreOffice
exports (make_fixtures.sh): a separator and a line break inside texts, quotes, a decimal comma."""
import sys

from openpyxl import Workbook

wb = Workbook()
ws = wb.active
ws.title = "Bestelling"
ws.append(["artikelnr.", "max. bestel. Hoev.", "omschrijving"])
ws.append(["A-100", 12, "Folder A4; gevouwen"])
ws.append(["A-200", 5, "Kaart\nmet twee regels"])
ws.append(["A-300", 7, 'Zeg "hallo"'])
ws.append(["A-400", 2.5, "prijs 1,50"])
wb.save(sys.argv[1])
