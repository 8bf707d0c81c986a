#!/usr/bin/env node
// Counts the rises, culminations and sets in a rise/culmination/set table written by
// 'quorvane-cli table --type rcs --format csv': the non-empty time cells of the Rise,
// Culmination and Set columns (the cells hold "time\nJulian day", quoted).
//
//   node rcs_count.js TABLE.csv   ->   rise N / culmination N / set N
'use strict';
const fs = require('fs');

function parseCsv(text) {
  const rows = [];
  let row = [], cell = '', quoted = false;
  for (let i = 0; i < text.length; ++i) {
    const ch = text[i];
    if (quoted) {
      if (ch === '"' && text[i + 1] === '"') { cell += '"'; ++i; }
      else if (ch === '"') quoted = false;
      else cell += ch;
    } else if (ch === '"') quoted = true;
    else if (ch === ',') { row.push(cell); cell = ''; }
    else if (ch === '\n') { row.push(cell); rows.push(row); row = []; cell = ''; }
    else if (ch !== '\r') cell += ch;
  }
  if (cell !== '' || row.length) { row.push(cell); rows.push(row); }
  return rows;
}

const rows = parseCsv(fs.readFileSync(process.argv[2], 'utf8'));
const head = rows[0];
const column = (name) => {
  const i = head.indexOf(name);
  if (i < 0) throw new Error(`no column ${name} in ${process.argv[2]}`);
  return i;
};
for (const [kind, name] of [['rise', 'Rise'], ['culmination', 'Culmination'], ['set', 'Set']]) {
  const i = column(name);
  // Two header rows; the data rows start with a date.
  const n = rows.slice(2).filter((r) => /^-?\d+-\d\d-\d\d$/.test(r[0]) && (r[i] || '').trim() !== '').length;
  console.log(`${kind} ${n}`);
}
