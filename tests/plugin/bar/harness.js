'use strict';
// Opens the bar page in Debian's headless Chromium. An http origin stands in for the plug-in's
// res:// address: page.route serves the page, its script, style sheet and pictures from the
// source tree, and window.external is a recording stand-in for the bar's script object.

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { chromium } = require('playwright-core');
const { placeholderBmp } = require('./placeholders');

const ORIGIN = 'http://libievdrabar.so';
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';
const RESOURCES = path.resolve(__dirname, '../../../src/plugin/resources');

const resources = {
  '/103': { file: 'bar.html', type: 'text/html; charset=utf-8' },
  '/javascript/263': { file: 'bar.js', type: 'text/javascript; charset=utf-8' },
  '/stylesheet/264': { file: 'bar.css', type: 'text/css; charset=utf-8' },
};

// Placeholder pictures of the sizes the page is laid out for; the real artwork is the plug-in's.
const pictures = {
  251: [203, 67], 253: [15, 15],
  254: [90, 34], 255: [90, 34], 256: [90, 34], 257: [90, 34], 258: [90, 34], 259: [90, 34],
};

// Runs in the page before its own script: the members of the bar's script object with their
// kinds, resolved without regard to letter case as the bar's type library does. Every access is
// recorded under the name the script wrote; properties answer what the test set in __barHost.
function installExternal() {
  const members = {
    sendtmpl: 'method', maindoc: 'property', scripterror: 'property', map_page: 'method',
    unmap_page: 'method', end_drag: 'method', connecttocore: 'property', connectcore: 'method',
    searchvindara: 'method',
  };
  const host = { calls: [], connectToCore: 1, scriptError: 0 };
  Object.defineProperty(window, '__barHost', { value: host });
  const external = new Proxy({}, {
    get(target, name) {
      if (typeof name !== 'string') return undefined;
      const key = name.toLowerCase();
      const kind = members[key];
      if (kind === undefined) {
        host.calls.push({ name, kind: 'unknown' });
        throw new TypeError('Object doesn\'t support this property or method: ' + name);
      }
      if (kind === 'method') {
        return function (...args) { host.calls.push({ name, kind: 'call', args }); };
      }
      host.calls.push({ name, kind: 'get' });
      if (key === 'maindoc') return document;
      return key === 'connecttocore' ? host.connectToCore : host.scriptError;
    },
    set(target, name) {
      host.calls.push({ name: String(name), kind: 'set' });
      throw new TypeError(String(name) + ' is read-only');
    },
  });
  Object.defineProperty(window, 'external', { value: external, configurable: true });
}

function versions() {
  let browser = 'unknown';
  try {
    browser = execFileSync(CHROMIUM, ['--version'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
  } catch (e) {
    browser = `not runnable (${e.message})`;
  }
  const core = require('playwright-core/package.json').version;
  return `playwright-core ${core}, ${CHROMIUM}: ${browser}`;
}

// One browser for a test file, with a fresh profile folder removed again by close().
async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vindara-bar-chromium-'));
  let context;
  try {
    context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM,
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
        '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    });
  } catch (e) {
    fs.rmSync(profile, { recursive: true, force: true });
    throw new Error(`Chromium did not start (${versions()}): ${e.message}`);
  }
  return {
    context,
    async closePages() {
      for (const page of context.pages()) await page.close();
    },
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens a new bar page. The result records window.external calls, alerts and every request the
// page made outside the served resources (those are refused).
async function openBar(browser, { connected = 1 } = {}) {
  const page = await browser.context.newPage();
  const bar = { page, alerts: [], strayRequests: [] };
  page.on('dialog', async (dialog) => {
    bar.alerts.push(dialog.message());
    await dialog.accept();
  });
  await page.addInitScript(installExternal);
  await page.route('**/*', async (route) => {
    const url = new URL(route.request().url());
    const resource = url.origin === ORIGIN && resources[url.pathname];
    const picture = url.origin === ORIGIN && /^\/image\/(\d+)$/.exec(url.pathname);
    if (resource) {
      await route.fulfill({ contentType: resource.type, body: fs.readFileSync(path.join(RESOURCES, resource.file)) });
    } else if (picture && pictures[picture[1]]) {
      const [width, height] = pictures[picture[1]];
      await route.fulfill({ contentType: 'image/bmp', body: placeholderBmp(width, height) });
    } else {
      bar.strayRequests.push(url.href);
      await route.abort('blockedbyclient');
    }
  });
  await page.goto(`${ORIGIN}/103`);
  await page.evaluate((value) => { window.__barHost.connectToCore = value; }, connected);

  bar.calls = () => page.evaluate(() => window.__barHost.calls);
  bar.clearCalls = () => page.evaluate(() => { window.__barHost.calls.length = 0; });
  bar.setConnected = (value) => page.evaluate((v) => { window.__barHost.connectToCore = v; }, value);
  bar.value = (id) => page.evaluate((i) => document.getElementById(i).value, id);
  bar.setValues = (values) => page.evaluate((v) => {
    for (const [id, value] of Object.entries(v)) document.getElementById(id).value = value;
  }, values);
  return bar;
}

// What the bar and the main program see of the page: per id the value, the src as written, the
// disabled flag and the inline cursor (null where the element has no such property).
const STATE_IDS = [
  'textfield', 'Select1', 'create', 'ret', 'submit1',
  'map_pn', 'map_pnp', 'map_pp', 'map_ppp', 'map_ptag', 'map_pd', 'map_pdp', 'map_pimg', 'map_pimgp',
  'map_pw', 'map_pdi', 'map_pdip', 'map_pt', 'map_ptp', 'map_ps', 'map_psp', 'map_pc', 'map_pcp',
  'map_pr', 'map_prp', 'map_po', 'map_pop',
];

function domState(page) {
  return page.evaluate((ids) => {
    const state = {};
    for (const id of ids) {
      const element = document.getElementById(id);
      state[id] = {
        value: 'value' in element ? element.value : null,
        src: element.getAttribute('src'),
        disabled: 'disabled' in element ? element.disabled : null,
        cursor: element.style.cursor,
      };
    }
    return state;
  }, STATE_IDS);
}

module.exports = { ORIGIN, launchBrowser, openBar, domState };
