"""An xlsx workbook written by openpyxl with formula cells: openpyxl stores a formula without a
computed value (`<f>B2*2</f><v></v>`), as scripts that fill in sheets commonly do."""
import sys

from openpyxl import Workbook

wb = Workbook()
ws = wb.active
ws.title = "Orders"
ws.append(["artikelnr.", "max. bestel. Hoev.", "dubbel", "som"])
ws.append(["A-100", 12, "=B2*2", "=SUM(B2:B3)"])
ws.append(["A-200", 5, "=B3*2", None])
ws.append(["A-300", "=B2+B3", "=B4*2", '=CONCATENATE("a","b")'])
wb.save(sys.argv[1])
