"""read_python.py openpyxl|csv FILE [--print]: every cell to text, as our dump does."""
import csv
import sys

kind, path = sys.argv[1], sys.argv[2]
printing = len(sys.argv) > 3 and sys.argv[3] == "--print"


def text(v):
    if v is None:
        return ""
    if isinstance(v, bool):
        return "true" if v else "false"
    return str(v)


cells = chars = 0
out = []
if kind == "openpyxl":
    from openpyxl import load_workbook
    wb = load_workbook(path, read_only=True)
    for ws in wb.worksheets:
        if printing:
            out.append("== " + ws.title)
        for row in ws.iter_rows(values_only=True):
            texts = [text(v) for v in row]
            cells += len(texts)
            chars += sum(len(t) for t in texts)
            if printing:
                out.append("\t".join(texts))
else:
    if printing:
        out.append("== Sheet1")
    with open(path, newline="", encoding="utf-8-sig") as f:
        for row in csv.reader(f):
            cells += len(row)
            chars += sum(len(t) for t in row)
            if printing:
                out.append("\t".join(row))
if printing:
    sys.stdout.write("\n".join(out) + "\n")
else:
    print(f"cells {cells} characters {chars}")
