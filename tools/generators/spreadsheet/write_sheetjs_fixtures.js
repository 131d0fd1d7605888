// xlsx files written by SheetJS: one with shared strings, one with inline strings.
const XLSX = require("xlsx");
const path = require("path");
const out = process.argv[2];

const rows = [
  ["artikelnr.", "max. bestel. Hoev.", "prijs", "actief", "datum"],
  ["S-1", 10, 0.1, true, new Date(Date.UTC(2023, 0, 1))],
  ["S-2", 20, 12345678901, false, new Date(Date.UTC(2023, 6, 1, 12))],
  ["S & <3>", 30, -2.5, true, null],
];
for (const [file, sst] of [["sheetjs_shared.xlsx", true], ["sheetjs_inline.xlsx", false]]) {
  const wb = XLSX.utils.book_new();
  const ws = XLSX.utils.aoa_to_sheet(rows, { UTC: true });
  XLSX.utils.book_append_sheet(wb, ws, "Data");
  XLSX.utils.book_append_sheet(wb, XLSX.utils.aoa_to_sheet([["x"]]), "Tiny");
  XLSX.writeFile(wb, path.join(out, file), { bookSST: sst });
}
