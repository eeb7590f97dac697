'use strict';
// The bar page and its script in headless Chromium, with a recording window.external.

const { describe, it, before, after, afterEach } = require('node:test');
const assert = require('node:assert/strict');
const { ORIGIN, launchBrowser, openBar } = require('./harness');

const TAGS_AT_LOAD = 'e.g. use "mp3 player"\nas a tag for iPod';
const TAGS_AFTER_CLEAR = 'e.g. use "mp3 player" as a tag for iPod';
const NOT_CONNECTED = 'Vindara application is not runnning OR YOU ARE NOT LOGGED IN, please start the application OR LOG IN and then try';
const ALERT = {
  saveNotConnected: `${NOT_CONNECTED}.`,
  searchNotConnected: `${NOT_CONNECTED} search again`,
  listNotConnected: `${NOT_CONNECTED} my capture again`,
  item: 'Item cannot be empty',
  price: 'Price cannot be empty',
  tags: "The 'Tags' field cannot be empty. Please enter a word or words that will help you when you want to search for or retrieve the information that you are saving. All words entered in the 'Tags' field can be searched for using the vindara search capability",
  separators: 'The characters | and ^ cannot be saved. Please remove them from the fields and try again.',
  noKeyword: 'Please enter a keyword to search',
};

// A form as the bar leaves it after drops on every field; Item and Description carry two paths.
const DROPPED = {
  map_pn: 'Phone X\nBlack', map_pnp: 'BODY[1]/H1[1]|pnp^BODY[1]/H2[1]',
  map_pd: 'Fast', map_pdp: 'BODY[1]/P[1]|pdp^BODY[1]/P[2]',
  map_pp: '1,299.00', map_ppp: 'BODY[1]/DIV[3]/SPAN[2]', map_pt: '8%', map_ptp: 'BODY[1]/DIV[4]',
  map_ps: 'free', map_psp: 'BODY[1]/DIV[5]', map_pr: 'good', map_prp: 'BODY[1]/DIV[6]',
  map_pimgp: 'BODY[1]/IMG[1]', map_pc: 'SAVE10', map_pcp: 'BODY[1]/B[1]', map_pdi: '10%',
  map_pdip: 'BODY[1]/I[1]', map_po: 'new', map_pop: 'BODY[1]/U[1]', map_pw: 'https://shop.example/phone',
};
const DROPPED_TEMPLATE = 'pn^Phone X\nBlack|pnp^BODY[1]/H1[1]|pnp^BODY[1]/H2[1]|pd^Fast'
  + '|pdp^BODY[1]/P[1]|pdp^BODY[1]/P[2]|pp^1,299.00|ppp^BODY[1]/DIV[3]/SPAN[2]|pt^8%|ptp^BODY[1]/DIV[4]'
  + '|ps^free|psp^BODY[1]/DIV[5]|pr^good|prp^BODY[1]/DIV[6]|pimg^' + ORIGIN + '/image/251'
  + '|pimgp^BODY[1]/IMG[1]|pc^SAVE10|pcp^BODY[1]/B[1]|pdi^10%|pdip^BODY[1]/I[1]|po^new|pop^BODY[1]/U[1]'
  + '|pw^https://shop.example/phone|ptag^phone';

const FORM_IDS = ['map_pn', 'map_pnp', 'map_pp', 'map_ppp', 'map_pd', 'map_pdp', 'map_pimgp', 'map_pw',
  'map_pdi', 'map_pdip', 'map_pt', 'map_ptp', 'map_ps', 'map_psp', 'map_pc', 'map_pcp', 'map_pr',
  'map_prp', 'map_po', 'map_pop'];

const BUTTONS = {
  unmapped: {
    create: { src: '/image/255', disabled: false, cursor: 'pointer' },
    ret: { src: '/image/256', disabled: true, cursor: 'default' },
    submit1: { src: '/image/258', disabled: true, cursor: 'default' },
  },
  mapped: {
    create: { src: '/image/254', disabled: true, cursor: 'default' },
    ret: { src: '/image/257', disabled: false, cursor: 'pointer' },
    submit1: { src: '/image/259', disabled: false, cursor: 'pointer' },
  },
};

let browser;
before(async () => { browser = await launchBrowser(); });
afterEach(async () => { await browser.closePages(); });
after(async () => { await browser.close(); });

function buttons(page) {
  return page.evaluate(() => Object.fromEntries(['create', 'ret', 'submit1'].map((id) => {
    const b = document.getElementById(id);
    return [id, { src: b.getAttribute('src'), disabled: b.disabled, cursor: b.style.cursor }];
  })));
}

function formValues(bar) {
  return bar.page.evaluate((ids) => Object.fromEntries(ids.map((id) => [id, document.getElementById(id).value])), FORM_IDS);
}

function names(calls) {
  return calls.map((c) => c.name);
}

// In capture mode with DROPPED in the fields and "phone" typed into the clicked Tags field.
async function captured(options = {}) {
  const bar = await openBar(browser, options);
  await bar.page.click('#create');
  await bar.setValues(DROPPED);
  await bar.page.click('#map_ptag');
  await bar.page.type('#map_ptag', 'phone');
  await bar.clearCalls();
  return bar;
}

async function assertCleared(bar) {
  const values = await formValues(bar);
  for (const id of FORM_IDS) assert.equal(values[id], '', id);
  assert.equal(await bar.value('map_ptag'), TAGS_AFTER_CLEAR);
  assert.equal(await bar.page.getAttribute('#map_pimg', 'src'), '/image/251');
  assert.deepEqual(await buttons(bar.page), BUTTONS.unmapped);
}

describe('bar page', () => {
  it('is an XHTML 1.0 Transitional page in UTF-8 with its title, script and style sheet', async () => {
    const bar = await openBar(browser);
    const page = await bar.page.evaluate(() => ({
      title: document.title,
      publicId: document.doctype.publicId,
      charset: document.characterSet,
      declared: document.querySelector('meta[http-equiv="Content-Type"]').content,
      scriptLoaded: typeof set_buttons === 'function' && typeof searchVindara === 'function',
      bodyMargin: getComputedStyle(document.body).margin,
      sidebarFont: getComputedStyle(document.querySelector('.sidebarText')).fontSize,
    }));
    assert.deepEqual(page, {
      title: 'vindarra mapper', publicId: '-//W3C//DTD XHTML 1.0 Transitional//EN', charset: 'UTF-8',
      declared: 'text/html; charset=utf-8', scriptLoaded: true, bodyMargin: '0px', sidebarFont: '14px',
    });
    assert.deepEqual(bar.strayRequests, []);
    assert.deepEqual(bar.alerts, []);
  });

  it('has the ids and element kinds that the bar and the capture rely on', async () => {
    const expected = {
      textfield: 'INPUT text textfield', Select1: 'SELECT select-one Select1',
      create: 'INPUT image create', ret: 'INPUT image ret', submit1: 'INPUT image submit1',
      map_pn: 'TEXTAREA textarea Product Name', map_pnp: 'INPUT hidden Product Name Path',
      map_pp: 'INPUT text Product Price', map_ppp: 'INPUT hidden Product Price Path',
      map_ptag: 'TEXTAREA textarea tags',
      map_pd: 'TEXTAREA textarea Product Description', map_pdp: 'INPUT hidden Product Description Path',
      map_pimg: 'IMG  Image', map_pimgp: 'INPUT hidden Image Path', map_pw: 'INPUT text Website',
      map_pdi: 'INPUT text Discount', map_pdip: 'INPUT hidden Discount Path',
      map_pt: 'INPUT text Tax', map_ptp: 'INPUT hidden Tax Path',
      map_ps: 'INPUT text Shipping', map_psp: 'INPUT hidden Shipping Path',
      map_pc: 'INPUT text Coupon', map_pcp: 'INPUT hidden Coupon Path',
      map_pr: 'TEXTAREA textarea Review', map_prp: 'INPUT hidden Product Review Path',
      map_po: 'TEXTAREA textarea Other', map_pop: 'INPUT hidden Other Path',
      chkClearImage: 'A  ', vindaraBarDragDrop: 'DIV  ', form1: 'FORM  form1', form2: 'FORM  form2',
    };
    const bar = await openBar(browser);
    const kinds = await bar.page.evaluate((ids) => Object.fromEntries(ids.map((id) => {
      const e = document.getElementById(id);
      return [id, e && `${e.tagName} ${e.type || ''} ${e.getAttribute('name') || ''}`];
    })), Object.keys(expected));
    assert.deepEqual(kinds, expected);
    const dragBox = await bar.page.evaluate(() => {
      const style = getComputedStyle(document.getElementById('vindaraBarDragDrop'));
      return [style.visibility, style.position, style.borderTopStyle, style.borderLeftWidth];
    });
    assert.deepEqual(dragBox, ['hidden', 'absolute', 'solid', '1px']);
  });

  it('starts with its list, the two-line Tags text and the three-line capture help', async () => {
    const bar = await openBar(browser);
    const start = await bar.page.evaluate(() => ({
      options: [...document.getElementById('Select1').options].map((o) => `${o.value} ${o.text}`),
      selected: document.getElementById('Select1').selectedIndex,
      tags: document.getElementById('map_ptag').value,
      help: document.getElementById('captureHelp').alt.split('\n').map((line) => line.slice(0, 30)),
      image: document.getElementById('map_pimg').getAttribute('src'),
    }));
    assert.deepEqual(start, {
      options: ['1 My Captures', '2 All', '3 Today', '4 Past 2 days', '5 Past 7 days', '6 Past 30 days', '7 Past year'],
      selected: 0,
      tags: TAGS_AT_LOAD,
      help: ['- Click the Capture button to ', '- Please Single click on the h', '- Click on the check box in th'],
      image: '/image/251',
    });
    assert.deepEqual(await buttons(bar.page), BUTTONS.unmapped);
  });
});

describe('capture buttons', () => {
  it('set_buttons switches pictures, disabled and cursor between the two states', async () => {
    const bar = await openBar(browser);
    for (const state of ['mapped', 'unmapped', 'mapped']) {
      await bar.page.evaluate(() => set_buttons());
      assert.deepEqual(await buttons(bar.page), BUTTONS[state], state);
    }
    assert.deepEqual(await bar.calls(), []);
  });

  it('mapping and unmapping tell the bar once each', async () => {
    const bar = await openBar(browser);
    await bar.page.click('#create');
    await bar.page.evaluate(() => mapping());
    assert.deepEqual(await bar.calls(), [{ name: 'map_page', kind: 'call', args: [] }]);
    assert.deepEqual(await buttons(bar.page), BUTTONS.mapped);
    await bar.clearCalls();
    await bar.page.evaluate(() => { unmapping(); unmapping(); });
    assert.deepEqual(await bar.calls(), [{ name: 'unmap_page', kind: 'call', args: [] }]);
    assert.deepEqual(await buttons(bar.page), BUTTONS.unmapped);
  });

  it('the buttons show their tooltips on mouse over; showtip drops "<br>" and ignores errors', async () => {
    const bar = await openBar(browser);
    await bar.page.hover('#create');
    assert.equal(await bar.page.getAttribute('#create', 'title'), 'Capture Web Page Contents');
    const tips = await bar.page.evaluate(() => {
      const ret = document.getElementById('ret');
      showtip(ret, null, 'Return<br>to<br> Browsing');
      showtip(null, null, 'no element');
      showtip(ret, null, undefined);
      return ret.title;
    });
    assert.equal(tips, 'Returnto Browsing');
    assert.deepEqual(bar.alerts, []);
  });
});

describe('capture form', () => {
  it('clicking a field drops into it; Tags and Website drop nothing', async () => {
    const bar = await openBar(browser);
    const dropTargets = ['map_pn', 'map_pp', 'map_pd', 'map_pimg', 'map_pdi', 'map_pt', 'map_ps', 'map_pc', 'map_pr', 'map_po'];
    for (const id of [...dropTargets, 'map_ptag', 'map_pw']) await bar.page.click(`#${id}`);
    assert.deepEqual(await bar.calls(), dropTargets.map((id) => ({ name: 'end_drag', kind: 'call', args: [id] })));
  });

  it('clearTag empties the example text only in capture mode and only once', async () => {
    const bar = await openBar(browser);
    await bar.page.click('#map_ptag');
    assert.equal(await bar.value('map_ptag'), TAGS_AT_LOAD, 'outside capture mode');
    await bar.page.click('#create');
    await bar.page.click('#map_ptag');
    assert.equal(await bar.value('map_ptag'), '', 'first click in capture mode');
    await bar.page.type('#map_ptag', 'ipod');
    await bar.page.click('#map_ptag');
    assert.equal(await bar.value('map_ptag'), 'ipod', 'typed text stays');
  });

  it('Clear Image puts back the empty picture and empties its path', async () => {
    const bar = await openBar(browser);
    await bar.page.evaluate(() => {
      document.getElementById('map_pimg').src = 'https://shop.example/phone.jpg';
      document.getElementById('map_pimgp').value = 'BODY[1]/IMG[2]';
    });
    await bar.page.click('#chkClearImage');
    assert.equal(await bar.page.getAttribute('#map_pimg', 'src'), '/image/251');
    assert.equal(await bar.value('map_pimgp'), '');
    assert.equal(bar.page.url(), `${ORIGIN}/103`);
  });

  it('Save sends one template of 22 records in order, then empties every field', async () => {
    const bar = await captured();
    await bar.page.click('#submit1');
    assert.deepEqual(bar.alerts, []);
    assert.deepEqual(await bar.calls(), [
      { name: 'connectCore', kind: 'call', args: [] },
      { name: 'ConnectToCore', kind: 'get' },
      { name: 'unmap_page', kind: 'call', args: [] },
      { name: 'SendTmpl', kind: 'call', args: [DROPPED_TEMPLATE] },
    ]);
    assert.equal(DROPPED_TEMPLATE.split('|').length, 24, 'two repeated path records besides the 22');
    await assertCleared(bar);
  });

  it('a dropped picture is sent with its own address', async () => {
    const bar = await captured();
    await bar.page.evaluate(() => { document.getElementById('map_pimg').src = 'https://shop.example/phone.jpg'; });
    await bar.page.click('#submit1');
    const [send] = (await bar.calls()).filter((c) => c.name === 'SendTmpl');
    assert.match(send.args[0], /\|pimg\^https:\/\/shop\.example\/phone\.jpg\|pimgp\^/);
  });

  it('Cancel sends nothing and empties every field', async () => {
    const bar = await captured();
    await bar.page.click('#ret');
    assert.deepEqual(await bar.calls(), [{ name: 'unmap_page', kind: 'call', args: [] }]);
    assert.deepEqual(bar.alerts, []);
    await assertCleared(bar);
  });

  // Each case breaks the captured form; the first failing check, in the page's order, alerts.
  const refusals = [
    { name: 'not connected, before any field check', connected: 0, values: { map_pn: '' }, alert: ALERT.saveNotConnected },
    { name: 'Item empty, before Price', values: { map_pn: '', map_pp: '' }, alert: ALERT.item },
    { name: 'Price empty, before Tags', values: { map_pp: '' }, tags: '', alert: ALERT.price },
    { name: 'Tags emptied, before the separators', values: { map_pp: '1|299' }, tags: '', alert: ALERT.tags },
    { name: 'Tags never clicked, example text kept', clickTags: false, alert: ALERT.tags },
    { name: 'Tags never clicked, typed into', clickTags: false, typeTags: ' ipod', alert: ALERT.tags },
    { name: '"|" in Price', values: { map_pp: '1|299' }, alert: ALERT.separators },
    { name: '"^" in Description', values: { map_pd: 'x^2' }, alert: ALERT.separators },
    { name: '"|" in a path field', values: { map_ppp: 'BODY[1]|pp^9' }, alert: ALERT.separators },
    { name: '"^" in Website', values: { map_pw: 'https://shop.example/?a^b' }, alert: ALERT.separators },
    { name: '"|" in Tags', tags: 'mp3|ipod', alert: ALERT.separators },
  ];
  for (const c of refusals) {
    it(`Save refuses: ${c.name}`, async () => {
      const bar = await openBar(browser, { connected: c.connected ?? 1 });
      await bar.page.click('#create');
      await bar.setValues({ ...DROPPED, ...c.values });
      if (c.clickTags !== false) {
        await bar.page.click('#map_ptag');
        await bar.page.type('#map_ptag', c.tags ?? 'phone');
      } else if (c.typeTags) {
        await bar.page.focus('#map_ptag');
        await bar.page.keyboard.type(c.typeTags);
      }
      await bar.clearCalls();
      const before = await formValues(bar);
      await bar.page.click('#submit1');
      assert.deepEqual(bar.alerts, [c.alert]);
      assert.deepEqual(names(await bar.calls()), ['connectCore', 'ConnectToCore']);
      assert.deepEqual(await formValues(bar), before, 'fields kept');
      assert.deepEqual(await buttons(bar.page), BUTTONS.mapped, 'still in capture mode');
    });
  }
});

describe('search', () => {
  const searches = [
    { name: 'an empty box alerts and asks nothing', keyword: '', alerts: [ALERT.noKeyword], calls: [] },
    {
      name: 'connected: sends the keyword with range 0',
      keyword: 'mp3 player',
      alerts: [],
      calls: [
        { name: 'connectCore', kind: 'call', args: [] },
        { name: 'ConnectToCore', kind: 'get' },
        { name: 'SearchVindara', kind: 'call', args: ['mp3 player', 0] },
      ],
    },
    {
      name: 'not connected: alerts and sends nothing',
      connected: 0,
      keyword: 'ipod',
      alerts: [ALERT.searchNotConnected],
      calls: [{ name: 'connectCore', kind: 'call', args: [] }, { name: 'ConnectToCore', kind: 'get' }],
    },
  ];
  for (const c of searches) {
    for (const how of ['Enter', 'button']) {
      it(`${c.name} (${how}); the form never navigates`, async () => {
        const bar = await openBar(browser, { connected: c.connected ?? 1 });
        let navigations = 0;
        bar.page.on('framenavigated', () => { navigations += 1; });
        if (c.keyword) await bar.page.fill('#textfield', c.keyword);
        if (how === 'Enter') await bar.page.press('#textfield', 'Enter');
        else await bar.page.click('#search');
        assert.deepEqual(bar.alerts, c.alerts);
        assert.deepEqual(await bar.calls(), c.calls);
        assert.equal(await bar.value('textfield'), '');
        assert.equal(navigations, 0);
        assert.equal(bar.page.url(), `${ORIGIN}/103`);
      });
    }
  }

  const ranges = [
    { option: 'Past 7 days', box: 'ipod', range: 4 },
    { option: 'All', box: '', range: 1 },
    { option: 'Past year', box: 'mp3', range: 6 },
  ];
  for (const c of ranges) {
    it(`choosing "${c.option}" sends the box text with range ${c.range} and shows "My Captures" again`, async () => {
      const bar = await openBar(browser);
      await bar.page.fill('#textfield', c.box);
      await bar.page.selectOption('#Select1', { label: c.option });
      assert.deepEqual(await bar.calls(), [
        { name: 'connectCore', kind: 'call', args: [] },
        { name: 'ConnectToCore', kind: 'get' },
        { name: 'SearchVindara', kind: 'call', args: [c.box, c.range] },
      ]);
      assert.equal(await bar.page.evaluate(() => document.getElementById('Select1').selectedIndex), 0);
      assert.equal(await bar.value('textfield'), '');
      assert.deepEqual(bar.alerts, []);
    });
  }

  it('choosing a range while not connected alerts, sends nothing and resets the list', async () => {
    const bar = await openBar(browser, { connected: 0 });
    await bar.page.fill('#textfield', 'ipod');
    await bar.page.selectOption('#Select1', { label: 'Today' });
    assert.deepEqual(bar.alerts, [ALERT.listNotConnected]);
    assert.deepEqual(names(await bar.calls()), ['connectCore', 'ConnectToCore']);
    assert.equal(await bar.page.evaluate(() => document.getElementById('Select1').selectedIndex), 0);
    assert.equal(await bar.value('textfield'), '');
  });
});
