'use strict';
// Records what the bar page does in Chromium into fixture/bar-page.json: the window.external
// calls of one capture and one search, and the page's state after set_buttons (both ways) and
// after clearFields. The native tests replay the calls through the bar's script object and
// compare their own set_buttons and clearFields with these states. A run that differs from the
// committed file fails; run with VINDARA_UPDATE_FIXTURE=1 (run-tests.sh --update) to rewrite it.

const fs = require('node:fs');
const path = require('node:path');
const { it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openBar, domState } = require('./harness');

const FIXTURE = path.join(__dirname, 'fixture', 'bar-page.json');

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser.close(); });

// What the bar writes into the page on a drop onto a field, after end_drag.
async function drop(bar, id, write) {
  await bar.page.click(`#${id}`);
  await bar.page.evaluate(write);
}

async function recordCapture() {
  const bar = await openBar(browser);
  await bar.page.click('#create');
  await bar.page.evaluate(() => { document.getElementById('map_pw').value = 'http://shop.example/phones/x1.html'; });
  await drop(bar, 'map_pn', () => {
    document.getElementById('map_pn').value = 'Phone X1\nBlack';
    document.getElementById('map_pnp').value = 'BODY[1]/DIV[2]/H1[1]|pnp^BODY[1]/DIV[2]/H2[1]';
  });
  await drop(bar, 'map_pp', () => {
    document.getElementById('map_pp').value = '1,299.00';
    document.getElementById('map_ppp').value = 'BODY[1]/DIV[3]/SPAN[2]';
  });
  await drop(bar, 'map_pd', () => {
    document.getElementById('map_pd').value = 'Fast phone';
    document.getElementById('map_pdp').value = 'BODY[1]/DIV[4]/P[1]';
  });
  await drop(bar, 'map_pimg', () => {
    document.getElementById('map_pimg').src = 'http://shop.example/img/x1.jpg';
    document.getElementById('map_pimgp').value = 'BODY[1]/DIV[2]/IMG[1]';
  });
  await bar.page.click('#map_ptag');
  await bar.page.type('#map_ptag', 'phone x1');
  await bar.page.click('#submit1');
  assert.deepEqual(bar.alerts, []);
  return bar.calls();
}

async function recordSearch() {
  const bar = await openBar(browser);
  await bar.page.fill('#textfield', 'mp3 player');
  await bar.page.press('#textfield', 'Enter');
  await bar.page.selectOption('#Select1', { label: 'Past 7 days' });
  assert.deepEqual(bar.alerts, []);
  return bar.calls();
}

async function recordStates() {
  const bar = await openBar(browser);
  await bar.page.evaluate(() => set_buttons());
  const mapped = await domState(bar.page);
  await bar.page.evaluate(() => set_buttons());
  const unmapped = await domState(bar.page);
  await bar.page.evaluate(() => set_buttons());
  await bar.setValues({ map_pn: 'a', map_pnp: 'BODY[1]', map_pdip: 'BODY[1]/I[1]', map_pw: 'http://shop.example/', textfield: 'kept' });
  await bar.page.evaluate(() => { document.getElementById('map_pimg').src = 'http://shop.example/a.jpg'; clearFields(); });
  const cleared = await domState(bar.page);
  return { afterSetButtonsMapped: mapped, afterSetButtonsUnmapped: unmapped, afterClearFields: cleared };
}

// JSON with one line for each call and each element's state, so that a change reads as a short diff.
function readable(value, indent) {
  const flat = JSON.stringify(value);
  if (flat.length <= 100 || typeof value !== 'object' || value === null) return flat;
  const inner = `${indent}  `;
  const items = Array.isArray(value)
    ? value.map((v) => inner + readable(v, inner))
    : Object.entries(value).map(([k, v]) => `${inner}${JSON.stringify(k)}: ${readable(v, inner)}`);
  return Array.isArray(value) ? `[\n${items.join(',\n')}\n${indent}]` : `{\n${items.join(',\n')}\n${indent}}`;
}

it('the recorded calls and page states match the committed fixture', async () => {
  const recorded = {
    calls: { capture: await recordCapture(), search: await recordSearch() },
    dom: await recordStates(),
  };
  const text = `${readable(recorded, '')}\n`;
  if (process.env.VINDARA_UPDATE_FIXTURE === '1') {
    fs.mkdirSync(path.dirname(FIXTURE), { recursive: true });
    fs.writeFileSync(FIXTURE, text);
    return;
  }
  assert.ok(fs.existsSync(FIXTURE), `${FIXTURE} is missing: run with VINDARA_UPDATE_FIXTURE=1 to write it`);
  assert.deepEqual(recorded, JSON.parse(fs.readFileSync(FIXTURE, 'utf8')),
    'the bar page behaves differently from the committed fixture; rewrite it with VINDARA_UPDATE_FIXTURE=1 if the change is meant');
});
