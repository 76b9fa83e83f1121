// The engine's C interface as the page uses it: the Russian reasons for refused records and
// positions (worded as the window words them), checking without changing the game, the game's
// history, outcome and rules.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadEngine } from './loadengine.mjs';

const engine = await loadEngine();
const Start = '....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect';
const Black = '....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... b rect';

const file = 'g.pinarki';
const atLine = (line, gist) => `Не удалось прочитать игру из файла «${file}».\nСтрока ${line}: ${gist}.`;

const records = [
  ['not a record', 'hello', atLine(1, 'это не запись игры')],
  ['other version', 'pinarki 2', atLine(1, 'эта версия записи не поддерживается')],
  ['comments only', '# nothing\n\n', atLine(3, 'это не запись игры')],
  ['no start', 'pinarki 1\n01: d2-d4', atLine(2, 'нет начальной позиции или она записана неверно')],
  ['start alone', 'pinarki 1\nstart', atLine(2, 'нет начальной позиции или она записана неверно')],
  ['ends after header', 'pinarki 1\n', atLine(2, 'нет начальной позиции или она записана неверно')],
  ['bad side', `pinarki 1\nstart ${Start.replace(' w ', ' x ')}`, atLine(2, 'начальная позиция записана неверно: чей ход, задается буквой w или b')],
  ['bad character', `pinarki 1\nstart ${Start.replace('....bbbb', '....bbbx')}`, atLine(2, 'начальная позиция записана неверно: в горизонтали 8 недопустимый знак (можно w, b или точку)')],
  ['unknown rule', `pinarki 1\nstart ${Start}\nrules castling`, atLine(3, 'неизвестное правило игры «castling»')],
  ['number out of order', `pinarki 1\nstart ${Start}\n02: d2-d4`, atLine(3, 'номер хода не по порядку')],
  ['badly written move', `pinarki 1\nstart ${Start}\n01: d2d4`, atLine(3, 'ход записан неверно')],
  ['illegal move', `pinarki 1\nstart ${Start}\n01: d2-d5`, atLine(3, 'невозможный ход')],
  ['white alone, then more', `pinarki 1\nstart ${Start}\n01: d2-d4\n02: c3-e3`, atLine(3, 'после неполной строки идут еще ходы')],
  ['placeholder for white', `pinarki 1\nstart ${Start}\n01: ... h7-h5`, atLine(3, 'неверно указано, чей ход первый')],
  ['no placeholder for black', `pinarki 1\nstart ${Black}\n01: h7-h5`, atLine(3, 'неверно указано, чей ход первый')],
  ['three moves on a line', `pinarki 1\nstart ${Start}\n01: d2-d4 h7-h5 c3-e3`, atLine(3, 'строка ходов записана неверно')],
  ['move after the win', `pinarki 1\nstart ....wwww/....wwww/....www./.......w/......../bbbb..../bbbb..../bbbb.... w rect\n01: h5-h6 h3-h4\n`, atLine(3, 'ход после окончания игры')],
];

test('a refused record names the file, the line and the reason in Russian; the game stays', async (t) => {
  for (const [name, text, expected] of records) {
    await t.test(name, () => {
      engine.newGame(0);
      assert.equal(engine.play('d2-d4'), 1);
      const before = engine.record();
      assert.equal(engine.openRecord(text, file), 0);
      assert.equal(engine.problem(), expected);
      assert.equal(engine.record(), before);
    });
  }
});

const pasted = [
  ['empty', '', 'текст пуст'],
  ['spacing', `${Start.replace(' w ', '  w ')}`, 'части позиции разделяются одним пробелом'],
  ['one field', '....bbbb', 'нужны три части через пробел: доска, чей ход и расстановка'],
  ['extra field', `${Start} more`, 'после расстановки есть лишний текст'],
  ['seven ranks', Start.replace('....bbbb/', ''), 'на доске должно быть 8 горизонталей через «/»'],
  ['short rank 3', Start.replace('wwww..../wwww....', 'wwww.../wwww....'), 'в горизонтали 3 должно быть 8 знаков'],
  ['bad layout', Start.replace('rect', 'circle'), 'расстановка задается словом rect или tri'],
];

test('a refused pasted position says why in Russian, as the clipboard\'s text; the game stays', async (t) => {
  for (const [name, text, why] of pasted) {
    await t.test(name, () => {
      engine.newGame(1);
      const before = engine.record();
      assert.equal(engine.pastePosition(text, 1), 0);
      assert.equal(engine.problem(), `В буфере обмена нет позиции.\n(${why})`);
      assert.equal(engine.record(), before);
    });
  }
});

test('a position nobody can play on is refused: already won, or no move for the side to move', () => {
  engine.newGame(0);
  const won = '....wwww/....wwww/....wwww/......../......../bbbb..../bbbb..../bbbb.... w rect';
  assert.equal(engine.pastePosition(won, 1), 0);
  assert.equal(engine.problem(), 'В этой позиции игра уже окончена.');
  // White's single piece in the corner is walled in: both neighbours and both squares behind them.
  const stuck = '......../......../......../......../......../b......./b......./wbb..... w rect';
  assert.equal(engine.pastePosition(stuck, 1), 0);
  assert.equal(engine.problem(), 'В этой позиции у стороны, чей ход, нет ни одного хода.');
  assert.equal(engine.position(), Start);
});

test('checking a record or a position leaves the game; applying takes it', () => {
  engine.newGame(0);
  engine.play('d2-d4');
  const before = engine.record();
  const record = `pinarki 1\nstart ${Start}\nrules draw-by-repetition\n01: c3-c4 h7-h5\n`;
  assert.equal(engine.openRecord(record, file, 0), 1);
  assert.equal(engine.record(), before);
  assert.equal(engine.pastePosition(Black, 0), 1);
  assert.equal(engine.record(), before);
  assert.equal(engine.openRecord(record, file, 1), 1);
  assert.equal(engine.record(), record);
  assert.equal(engine.history(), '01: c3-c4 h7-h5');
});

test('the draw by repetition: the third occurrence ends the game drawn, and only under the rule', () => {
  for (const [rules, expected] of [[0, 'none'], [2, 'draw']]) {
    engine.newGame(0);
    engine.setRules(rules);
    for (let round = 0; round < 2; ++round)
      for (const move of ['d3-d4', 'e6-e5', 'd4-d3', 'e5-e6']) assert.equal(engine.play(move), 1);
    assert.equal(engine.outcome(), expected, `rules ${rules}`);
  }
  engine.setRules(0);
});
