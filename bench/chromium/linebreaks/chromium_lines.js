// Chromium's lines for every paragraph of a page: where each line ends, found with a Range
// per word (and per character inside a word that Chromium splits across lines).
// usage: node chromium_lines.js PAGE.html OUT.json
// OUT.json: [{id, text, ends}], text the paragraph's words joined by single spaces, ends the
// offset in text just past the last character of each line. Default font size 16 px; the
// page sets every family and size it uses itself.
const puppeteer = require('puppeteer-core');
const fs = require('fs'), path = require('path');

(async () => {
  const [page_file, out] = process.argv.slice(2);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--hide-scrollbars',
      '--disable-background-networking', '--disable-component-update'],
  });
  try {
    const page = await browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.setViewport({ width: 1200, height: 800 });
    await page.goto('file://' + path.resolve(page_file), { waitUntil: 'load' });
    const result = await page.evaluate(() => {
      const top = (range) => Array.from(range.getClientRects()).filter((r) => r.width > 0)
        .map((r) => Math.round(r.top));
      const rows = [];
      for (const p of document.querySelectorAll('p')) {
        const node = p.firstChild;
        if (!node || node.nodeType !== Node.TEXT_NODE || p.childNodes.length !== 1) continue;
        const raw = node.data;
        const words = [];
        for (const m of raw.matchAll(/\S+/g)) words.push({ start: m.index, end: m.index + m[0].length, text: m[0] });
        // Walk the words; every change of line top ends a line at the previous character.
        let text = '', ends = [], lastTop = null;
        const range = document.createRange();
        for (const w of words) {
          if (text) text += ' ';
          range.setStart(node, w.start);
          range.setEnd(node, w.end);
          const tops = top(range);
          if (new Set(tops).size <= 1) {
            const t = tops.length ? tops[0] : lastTop;
            if (lastTop !== null && t !== lastTop) ends.push(text.length - 1);
            lastTop = t;
            text += w.text;
            continue;
          }
          // A word parted across lines (after a hyphen or a slash): by character.
          for (let i = w.start; i < w.end; ++i) {
            range.setStart(node, i);
            range.setEnd(node, i + 1);
            const t = top(range)[0] ?? lastTop;
            if (lastTop !== null && t !== lastTop) ends.push(text.length - (i === w.start ? 1 : 0));
            lastTop = t;
            text += raw[i];
          }
        }
        ends.push(text.length);
        rows.push({ id: p.id, style: p.getAttribute('style'), text, ends });
      }
      return rows;
    });
    fs.writeFileSync(out, JSON.stringify(result, null, 1));
  } finally {
    await browser.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
