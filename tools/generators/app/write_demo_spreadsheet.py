"""The demo spreadsheet that `make run` copies for the user: the order limits of customer Norvo's
shop files in the stand-in's demo data (tools/korvel_sim/demo_data.cpp). Run from anywhere:
  /usr/bin/python3 tools/generators/app/write_demo_spreadsheet.py"""
import os

from openpyxl import Workbook

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "korvel_sim", "demo", "bestellimieten.xlsx")

wb = Workbook()
spring = wb.active
spring.title = "Bestellimieten"
spring.append(["Bestellimieten Norvo (demo)"])
spring.append([])
spring.append(["artikelnr.", "omschrijving", "max. bestel. Hoev."])
spring.append([100200, "Folder zomer", 20])
spring.append([100300, "Affiche Brussel", 30])
spring.append([100400, "Kaart groeten uit Zürich", 10])
spring.append([100600, "Flyer Ærø", 50])
spring.column_dimensions["B"].width = 28
spring.column_dimensions["C"].width = 20

autumn = wb.create_sheet("Najaar")
autumn.append(["artikelnr.", "omschrijving", "max. bestel. Hoev."])
autumn.append([100200, "Folder zomer", 15])
autumn.append([100600, "Flyer Ærø", 45])
autumn.column_dimensions["B"].width = 28
autumn.column_dimensions["C"].width = 20

wb.save(os.path.normpath(out))
print("written", os.path.normpath(out))
