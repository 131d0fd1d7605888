// node read_sheetjs.js FILE [--print]: every cell of every sheet to text, as our dump does.
const XLSX = require("xlsx");
const wb = XLSX.readFile(process.argv[2], { dense: true });
const print = process.argv[3] === "--print";
let cells = 0, chars = 0;
const out = [];
for (const name of wb.SheetNames) {
  const rows = XLSX.utils.sheet_to_json(wb.Sheets[name], { header: 1, raw: true, defval: "" });
  if (print) out.push("== " + name);
  for (const row of rows) {
    const texts = row.map((v) => String(v));
    cells += texts.length;
    for (const t of texts) chars += t.length;
    if (print) out.push(texts.join("\t"));
  }
}
if (print) process.stdout.write(out.join("\n") + "\n");
else console.log(`cells ${cells} characters ${chars}`);
