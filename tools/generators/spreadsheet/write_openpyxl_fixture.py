"""An xlsx workbook written by openpyxl: two sheets with typed cells, fills, gaps and a merge."""
import datetime
import sys

from openpyxl import Workbook
from openpyxl.styles import PatternFill

wb = Workbook()
ws = wb.active
ws.title = "Orders"
ws.append(["artikelnr.", "max. bestel. Hoev.", "prijs", "datum", "tijd", "actief", "notitie"])
ws.append(["A-100", 12, 2.5, datetime.datetime(2023, 1, 1), datetime.time(18, 0, 0), True, "  spaced   text  "])
ws.append(["A-200", -3, 1e-7, datetime.datetime(2023, 7, 1, 12, 30), datetime.time(6, 0, 0), False, "line1\nline2"])
ws["A2"].fill = PatternFill(fill_type="solid", start_color="FFFFFF00", end_color="FFFFFF00")
# A gap: row 6 after rows 4 and 5 are left out, and column E skipped.
ws["A6"] = "A-600"
ws["B6"] = 600
ws["G6"] = "far"
ws["A7"] = "tab\there"
ws.merge_cells("C6:D6")
ws["C6"] = "merged"

second = wb.create_sheet("Second sheet")
second["B2"] = "only B2"
second["D4"] = 3.0
wb.save(sys.argv[1])
