// The page in a real headless Chromium: play by clicks and taps against the computer, stop and
// hurry it, take back and replay, a reload, records saved and opened, refused records and
// positions, the house rules, the rotated board, the keyboard and a phone-sized screen. Every
// check reads the page's contract: data-square / data-piece on the cells, the controls' titles.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { launch, serve } from './browser.mjs';

const Start = '....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect';
// White two moves from filling black's area (h4-h5, h5-h6); black three from filling white's.
const WhiteNearWin = '....wwww/....wwww/...bwww./......../.......w/bbb...../bbbb..../bbbb.... w rect';

let server, browser, page;

before(async () => {
  server = await serve();
  browser = await launch({ viewport: { width: 1000, height: 700 }, hasTouch: true });
});
after(async () => {
  await browser?.close();
  server?.close();
});
beforeEach(async () => {
  page = browser.context.pages()[0] ?? (await browser.context.newPage());
  page.removeAllListeners('pageerror');
  page.on('pageerror', (error) => assert.fail(`page error: ${error.message}`));
  await page.goto(server.url);
  await page.evaluate(() => localStorage.clear());
  await page.reload();
  await page.waitForSelector('body.ready');
});

// --- What the page shows ------------------------------------------------------------------------

// The board as a position string's board, read from the cells.
async function board() {
  const cells = await page.$$eval('[data-square]', (els) => els.map((e) => [e.dataset.square, e.dataset.piece]));
  const at = Object.fromEntries(cells);
  const ranks = [];
  for (let rank = 8; rank >= 1; --rank) ranks.push([...'abcdefgh'].map((f) => at[f + rank] || '.').join(''));
  return ranks.join('/');
}
const turn = () => page.textContent('#turn');
const history = () => page.$$eval('#history li', (els) => els.map((e) => e.textContent));
const idle = () => page.waitForSelector('[title="Ход компьютера"]:not([disabled])');
const thinkingStarted = () => page.waitForSelector('[title="Прервать размышления компьютера"]:not([disabled])');
async function snapshot() {
  return { board: await board(), turn: await turn(), history: await history() };
}

// The open box's text; its first button answers it.
async function answerBox(button) {
  const box = await page.waitForSelector('dialog.box[open]');
  const text = await box.$eval('.box-body', (e) => e.textContent);
  await box.$eval(`.box-buttons button${button ? `:text-is("${button}")` : ''}`, (b) => b.click()).catch(async () => {
    await page.click(`dialog.box[open] .box-buttons button >> text="${button}"`);
  });
  await page.waitForSelector('dialog.box[open]', { state: 'detached' });
  return text;
}

async function menu(item) {
  await page.click('[title="Меню"]');
  await page.click(`.menu button:has(.label:text-is("${item}"))`);
}

async function move(from, to) {
  await page.click(`[data-square="${from}"]`);
  await page.click(`[data-square="${to}"]`);
}

async function selectDepth(label) {
  await page.selectOption('[title="Глубина просмотра"]', { label });
}

async function pastePosition(text) {
  await menu('Вставить позицию');
  await page.fill('dialog.box[open] textarea', text);
  await page.click('dialog.box[open] .box-buttons button:text-is("OK")');
}

// --- Tests ---------------------------------------------------------------------------------------

describe('the contract', () => {
  test('everything the page loads comes from its own server', async () => {
    const urls = [];
    page.on('request', (request) => urls.push(request.url()));
    await page.reload();
    await page.waitForSelector('body.ready');
    // The worker's engine too: a think loads it.
    await selectDepth('0.5');
    await page.click('[title="Ход компьютера"]');
    await idle();
    page.removeAllListeners('request');
    const foreign = urls.filter((u) => !u.startsWith(server.url) && !u.startsWith('data:') && !u.startsWith('blob:'));
    assert.deepEqual(foreign, []);
    for (const f of ['main.js', 'pinarki-rules.wasm', 'worker.js', 'pinarki.wasm'])
      assert.ok(urls.some((u) => u.endsWith(`/${f}`)), `${f} loaded`);
  });

  test('64 cells, the start position, the controls with their titles and the depth items', async () => {
    assert.equal(await board(), Start.split(' ')[0]);
    assert.equal(await turn(), 'Ход белых');
    for (const title of ['Ход компьютера', 'Прервать размышления компьютера', 'Глубина просмотра', 'Вращать доску'])
      assert.equal(await page.locator(`[title="${title}"]`).count(), 1, title);
    const items = await page.$$eval('select[title="Глубина просмотра"] option', (o) => o.map((e) => e.textContent));
    assert.deepEqual(items, ['Auto', '0.5', '1.0', '1.5', '2.0', '2.5', '3.0']);
  });
});

describe('playing', () => {
  test('a game by clicks against the computer, to the winner and the next game', async () => {
    await selectDepth('1.0');
    await menu('Компьютер отвечает сам');
    await pastePosition(WhiteNearWin);
    assert.equal(await board(), WhiteNearWin.split(' ')[0]);
    await move('h4', 'h5');
    await idle();
    assert.equal(await turn(), 'Ход белых', 'the computer answered for black');
    assert.equal((await history()).length, 1);
    assert.match((await history())[0], /^01: h4-h5 [a-h][1-8]-[a-h][1-8]$/);
    await move('h5', 'h6');
    assert.equal(await answerBox(), 'Белые победили!!!');
    // The next game starts in the same layout, and the finished one is listed.
    assert.equal(await board(), Start.split(' ')[0]);
    assert.deepEqual(await history(), []);
    await menu('Оконченные игры...');
    assert.equal(await page.locator('dialog.box[open] .choose-list button').count(), 1);
    await answerBox('Закрыть');
  });

  test('an impossible move is refused with the window\'s box and changes nothing', async () => {
    const before = await snapshot();
    await move('d2', 'd5');
    assert.equal(await answerBox(), 'Невозможный ход');
    assert.deepEqual(await snapshot(), before);
  });

  test('X during a think: no move, the controls back at once, the next think works', async () => {
    await selectDepth('Auto');
    const before = await snapshot();
    await page.click('[title="Ход компьютера"]');
    await thinkingStarted();
    await page.waitForTimeout(400);
    const clicked = Date.now();
    await page.click('[title="Прервать размышления компьютера"]');
    await idle();
    assert.ok(Date.now() - clicked < 1000, 'stopped within a second');
    assert.deepEqual(await snapshot(), before);
    assert.equal(await page.$eval('progress', (p) => p.value), 0);
    await selectDepth('1.0');
    await page.click('[title="Ход компьютера"]');
    await idle();
    assert.equal(await turn(), 'Ход черных');
  });

  test('move now plays the deepest finished depth at once', async () => {
    await selectDepth('Auto');
    await page.click('[title="Ход компьютера"]');
    await thinkingStarted();
    await page.waitForTimeout(700);
    const asked = Date.now();
    await page.keyboard.press('Control+m');
    await idle();
    assert.ok(Date.now() - asked < 1000, 'moved within a second of being asked');
    assert.equal(await turn(), 'Ход черных');
    assert.equal((await history()).length, 1);
  });

  test('take back and replay, with the computer answering', async () => {
    await selectDepth('0.5');
    await menu('Компьютер отвечает сам');
    const start = await snapshot();
    await move('d2', 'd4');
    await idle();
    const played = await snapshot();
    assert.equal(played.turn, 'Ход белых');
    // The computer's answer and the player's move go back together, and come again together.
    await menu('Взять ход назад');
    assert.deepEqual(await snapshot(), start);
    await page.keyboard.press('Control+y');
    assert.deepEqual(await snapshot(), played);
    await page.keyboard.press('Control+z');
    assert.deepEqual(await snapshot(), start);
  });

  test('keyboard play: arrows move a visible cursor, Enter picks and moves', async () => {
    await page.focus('svg.board');
    for (const key of ['ArrowRight', 'ArrowRight', 'ArrowRight', 'ArrowUp']) await page.keyboard.press(key);
    assert.equal(await page.locator('[data-square="d2"] .cursor').count(), 1);
    await page.keyboard.press('Enter');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('Enter');
    assert.equal(await page.getAttribute('[data-square="d4"]', 'data-piece'), 'w');
    assert.equal(await page.getAttribute('[data-square="d2"]', 'data-piece'), '');
  });

  test('the three checkable items: moves shown, last move shown, hint marked', async () => {
    await menu('Показывать ходы');
    await page.click('[data-square="c3"]');
    const reach = await page.$$eval('.reach', (els) => els.map((e) => e.closest('[data-square]').dataset.square).sort());
    assert.deepEqual(reach, ['c4', 'e3']);
    await page.click('[data-square="e3"]');
    await menu('Показывать последний ход');
    const last = await page.$$eval('.last', (els) => els.map((e) => e.closest('[data-square]').dataset.square).sort());
    assert.deepEqual(last, ['c3', 'e3']);
    await selectDepth('1.0');
    await page.keyboard.press('Control+h');
    await idle();
    assert.equal(await page.locator('.hint').count(), 2);
    assert.equal(await turn(), 'Ход черных', 'a hint plays nothing');
  });
});

describe('keeping and records', () => {
  test('a reload brings the game and the settings back', async () => {
    await selectDepth('1.5');
    await menu('Показывать последний ход');
    await move('d2', 'd4');
    await move('h7', 'h5');
    await move('c3', 'e3');
    const before = await snapshot();
    await page.reload();
    await page.waitForSelector('body.ready');
    assert.deepEqual(await snapshot(), before);
    assert.equal(await page.$eval('select[title="Глубина просмотра"]', (s) => s.value), '1.5');
    assert.equal(await page.locator('.last').count(), 2);
  });

  test('a kept view of any length or a spoilt one never stops the page from starting', async () => {
    // 200,000 history lines (4.3 MB) once stopped the start at the first paint, on every reload.
    const spoilt = [
      { position: Start, history: Array.from({ length: 200000 }, () => '01: d2-d4 h7-h5') },
      { position: Start, history: [1, 2, 3] },
      { position: 7, history: [] },
    ];
    for (const view of spoilt) {
      await page.evaluate((v) => localStorage.setItem('pinarki.view', JSON.stringify(v)), view);
      await page.reload();
      await page.waitForSelector('body.ready');
      await move('d2', 'd4');
      assert.deepEqual(await history(), ['01: d2-d4']);
      await page.evaluate(() => localStorage.clear());
      await page.reload();
      await page.waitForSelector('body.ready');
    }
  });

  test('the kept board shows before the engine has loaded', async () => {
    await move('d2', 'd4');
    await move('h7', 'h5');
    const before = await snapshot();
    // The rules' module held back: the page cannot play yet, but shows the game as it was left.
    let release;
    const held = new Promise((resolve) => (release = resolve));
    await page.route('**/pinarki-rules.wasm', async (route) => {
      await held;
      await route.continue();
    });
    await page.reload({ waitUntil: 'domcontentloaded' });
    await page.waitForFunction(() => document.querySelector('[data-square="d4"]')?.dataset.piece === 'w');
    assert.equal(await page.evaluate(() => document.body.classList.contains('ready')), false);
    assert.deepEqual(await snapshot(), before);
    release();
    await page.waitForSelector('body.ready');
    await page.unroute('**/pinarki-rules.wasm');
    assert.deepEqual(await snapshot(), before);
  });

  test('save and open a record', async () => {
    await move('d2', 'd4');
    await move('h7', 'h5');
    const saved = await snapshot();
    const [download] = await Promise.all([page.waitForEvent('download'), menu('Сохранить игру...')]);
    const text = readFileSync(await download.path(), 'utf8');
    assert.equal(text, `pinarki 1\nstart ${Start}\n01: d2-d4 h7-h5\n`);
    assert.match(download.suggestedFilename(), /\.pinarki$/);
    await page.click('#new-tri');
    assert.equal(await answerBox('Да'), 'Вы уверены, что хотите прервать игру?');
    assert.notDeepEqual(await snapshot(), saved);
    await page.setInputFiles('#open-file', { name: 'game.pinarki', mimeType: 'text/plain', buffer: Buffer.from(text) });
    await page.waitForFunction(() => document.querySelectorAll('#history li').length === 1);
    assert.deepEqual(await snapshot(), saved);
  });

  test('opening a game asks first, and "Нет" keeps the game, its moves to replay included', async () => {
    await move('d2', 'd4');
    await move('h7', 'h5');
    await page.keyboard.press('Control+z');
    const before = await snapshot();
    const record = `pinarki 1\nstart ${Start}\n01: c3-c4\n`;
    await page.setInputFiles('#open-file', { name: 'other.pinarki', mimeType: 'text/plain', buffer: Buffer.from(record) });
    assert.equal(await answerBox('Нет'), 'Вы уверены, что хотите прервать игру?');
    assert.deepEqual(await snapshot(), before);
    await page.keyboard.press('Control+y');
    assert.deepEqual(await history(), ['01: d2-d4 h7-h5']);
  });

  test('copy a position and paste it as a new game', async () => {
    await browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
    await move('d2', 'd4');
    await menu('Копировать позицию');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, '....bbbb/....bbbb/....bbbb/......../...w..../wwww..../www...../wwww.... b rect');
    await page.click('#new-rect');
    await answerBox('Да');
    await menu('Вставить позицию');
    assert.equal(await page.inputValue('dialog.box[open] textarea'), copied);
    await page.click('dialog.box[open] .box-buttons button:text-is("OK")');
    assert.equal(await board(), copied.split(' ')[0]);
    assert.equal(await turn(), 'Ход черных');
    assert.deepEqual(await history(), []);
    // A game that black began writes "..." for white's first move.
    await move('h7', 'h5');
    assert.deepEqual(await history(), ['01: ... h7-h5']);
  });

  const badRecords = [
    ['not a record', 'hello\n', 'Не удалось прочитать игру из файла «bad.pinarki».\nСтрока 1: это не запись игры.'],
    ['bad start', 'pinarki 1\nstart x\n', 'Не удалось прочитать игру из файла «bad.pinarki».\nСтрока 2: начальная позиция записана неверно: нужны три части через пробел: доска, чей ход и расстановка.'],
    ['illegal move', `pinarki 1\nstart ${Start}\n01: d2-d5\n`, 'Не удалось прочитать игру из файла «bad.pinarki».\nСтрока 3: невозможный ход.'],
    ['not text', Buffer.from([0x70, 0xff, 0xfe, 0x0a]), 'Не удалось прочитать игру из файла «bad.pinarki».\nСтрока 1: это не текстовый файл.'],
    ['too large', 'pinarki 1\n' + '#'.repeat(1 << 20), 'Не удалось прочитать игру из файла «bad.pinarki»: файл слишком велик для записи игры.'],
    ['empty', '', 'Не удалось прочитать игру из файла «bad.pinarki».\nСтрока 1: файл пуст.'],
  ];
  for (const [name, content, expected] of badRecords) {
    test(`a bad record is refused in Russian, the game unchanged: ${name}`, async () => {
      await move('d2', 'd4');
      const before = await snapshot();
      await page.setInputFiles('#open-file', { name: 'bad.pinarki', mimeType: 'text/plain', buffer: Buffer.from(content) });
      assert.equal(await answerBox(), expected);
      assert.deepEqual(await snapshot(), before);
    });
  }

  const badPositions = [
    ['empty', '   ', 'В буфере обмена нет позиции.\n(текст пуст)'],
    ['two fields', '....bbbb/....bbbb w', 'В буфере обмена нет позиции.\n(нужны три части через пробел: доска, чей ход и расстановка)'],
    ['short rank', '....bbbb/....bbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect', 'В буфере обмена нет позиции.\n(в горизонтали 7 должно быть 8 знаков)'],
    ['bad layout', `${Start.split(' ')[0]} w square`, 'В буфере обмена нет позиции.\n(расстановка задается словом rect или tri)'],
    ['won already', '....wwww/....wwww/....wwww/......../......../bbbb..../bbbb..../bbbb.... b rect', 'В этой позиции игра уже окончена.'],
  ];
  for (const [name, text, expected] of badPositions) {
    test(`a bad pasted position is refused in Russian, the game unchanged: ${name}`, async () => {
      await move('d2', 'd4');
      const before = await snapshot();
      await pastePosition(text);
      assert.equal(await answerBox(), expected);
      assert.deepEqual(await snapshot(), before);
    });
  }
});

describe('rules and views', () => {
  test('the home rule: a target held by one enemy piece wins once the rule is on', async () => {
    // White holds all of black's area but h6, where a black piece stays.
    const held = '....wwww/....wwww/...bwwwb/.......w/......../bbb...../bbbb..../bbbb.... w rect';
    await pastePosition(held);
    assert.equal(await board(), held.split(' ')[0]);
    await menu('Правило дома');
    assert.equal(await answerBox(), 'Белые победили!!!');
    assert.equal(await board(), Start.split(' ')[0]);
    assert.match(await page.title(), /Правило дома/);
    // The rule is a setting, and a saved game names it.
    await page.reload();
    await page.waitForSelector('body.ready');
    assert.match(await page.title(), /Правило дома/);
    const [download] = await Promise.all([page.waitForEvent('download'), menu('Сохранить игру...')]);
    assert.match(readFileSync(await download.path(), 'utf8'), /^rules home-rule$/m);
  });

  test('the home rule decides nothing in the opening: the jump into the square left goes on', async () => {
    await menu('Правило дома');
    // Black's chain lands on c3; its target then holds eleven white pieces and one black.
    for (const [from, to] of [['c3', 'e3'], ['f6', 'f5'], ['e3', 'e4'], ['g7', 'c3']]) await move(from, to);
    assert.equal(await page.$('dialog.box[open]'), null);
    assert.equal(await board(), '....bbbb/....bb.b/....b.bb/.....b../....w.../wwbw..../wwww..../wwww....');
    assert.equal(await turn(), 'Ход белых');
    assert.deepEqual(await history(), ['01: c3-e3 f6-f5', '02: e3-e4 g7-c3']);
  });

  test('the draw by repetition ends a game that repeats its position a third time', async () => {
    await menu('Ничья при повторении');
    const shuffle = [['d3', 'd4'], ['e6', 'e5'], ['d4', 'd3'], ['e5', 'e6']];
    for (let round = 0; round < 2; ++round) for (const [from, to] of shuffle) await move(from, to);
    assert.equal(await answerBox(), 'Ничья!!!');
  });

  test('the rotated board: h1 at the top left, moves by the same squares', async () => {
    await page.click('[title="Вращать доску"]');
    const first = await page.$eval('svg.board g.cell', (g) => g.dataset.square);
    assert.equal(first, 'h1');
    await move('d2', 'd4');
    assert.equal(await page.getAttribute('[data-square="d4"]', 'data-piece'), 'w');
    assert.equal(await page.getAttribute('[data-square="d2"]', 'data-piece'), '');
    const labels = await page.$$eval('svg.board text.coord', (t) => t.map((e) => e.textContent).join(''));
    assert.equal(labels, 'hgfedcba12345678');
  });

  test('a phone-sized screen: the whole board on screen, played by taps', async () => {
    await page.setViewportSize({ width: 360, height: 640 });
    const box = await page.locator('svg.board').boundingBox();
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 360 && box.y + box.height <= 640, JSON.stringify(box));
    const cell = await page.locator('[data-square="a1"]').boundingBox();
    assert.ok(cell.width >= 30, `a cell is ${cell.width} px wide`);
    for (const title of ['Ход компьютера', 'Прервать размышления компьютера', 'Глубина просмотра', 'Вращать доску']) {
      const b = await page.locator(`[title="${title}"]`).boundingBox();
      assert.ok(b.y + b.height <= 640 && b.x + b.width <= 360, `${title} on screen`);
    }
    await page.tap('[data-square="d2"]');
    await page.tap('[data-square="d4"]');
    assert.equal(await page.getAttribute('[data-square="d4"]', 'data-piece'), 'w');
    await page.setViewportSize({ width: 1000, height: 700 });
  });

  test('the main thread stays free while the computer thinks', async () => {
    await menu('Время на ход');
    await page.click('.menu .submenu button:has(.label:text-is("5 с"))');
    await selectDepth('Auto');
    await page.click('[title="Ход компьютера"]');
    await thinkingStarted();
    // Every task of the page's thread from here until move now is asked for.
    await page.evaluate(() => {
      window.longest = 0;
      window.observer = new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
      });
      window.observer.observe({ type: 'longtask' });
    });
    await page.waitForTimeout(2000);
    const longest = await page.evaluate(() => {
      window.observer.takeRecords().forEach((e) => (window.longest = Math.max(window.longest, e.duration)));
      window.observer.disconnect();
      return window.longest;
    });
    await page.keyboard.press('Control+m');
    await idle();
    assert.equal(await turn(), 'Ход черных');
    assert.ok(longest <= 50, `longest task ${longest} ms`);
  });
});
