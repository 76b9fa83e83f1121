// The game's flow as the page's engine gives it (the window's controller, compiled with the
// engine): a game that a move wins is filed once, a finished game opened again is not filed a
// second time, the restart keeps the layout, and with the computer answering its answer and the
// player's move go back together.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { loadModule } from './loadengine.mjs';

const m = await loadModule();
const w = (name, ret, args) => m.cwrap(name, ret, args);
const engine = {
  newGame: w('pk_new_game', null, ['number']),
  restart: w('pk_restart', null, []),
  play: w('pk_play', 'number', ['string']),
  paste: w('pk_paste_position', 'number', ['string', 'number']),
  position: w('pk_position', 'string', []),
  outcome: w('pk_outcome', 'string', []),
  record: w('pk_record', 'string', []),
  takeFinished: w('pk_take_finished', 'string', []),
  setAutoReply: w('pk_set_auto_reply', null, ['number']),
  answerDue: w('pk_answer_due', 'number', []),
  requestMove: w('pk_request_move', 'number', []),
  takeAnswer: w('pk_take_answer', 'number', ['string']),
  takeBack: w('pk_take_back', 'number', []),
  replay: w('pk_replay', 'number', []),
  playedCount: w('pk_played_count', 'number', []),
  openRecord: (text) => {
    const bytes = new TextEncoder().encode(text);
    return m.ccall('pk_open_record', 'number', ['array', 'number', 'string', 'number'], [bytes, bytes.length, 'g.pinarki', 1]);
  },
};

const Start = '....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect';
// White fills its target with h5-h6 after h4-h5 and a black reply.
const WhiteNearWin = '....wwww/....wwww/...bwww./......../.......w/bbb...../bbbb..../bbbb.... w rect';

test('a won game is filed once, and not again when it is opened; the restart keeps the layout', () => {
  assert.equal(engine.paste(WhiteNearWin, 1), 1);
  for (const move of ['h4-h5', 'a3-a4']) assert.equal(engine.play(move), 1, move);
  assert.equal(engine.takeFinished(), '');
  assert.equal(engine.play('h5-h6'), 1);
  assert.equal(engine.outcome(), 'white');
  const record = engine.takeFinished();
  assert.equal(record, engine.record());
  assert.match(record, /h5-h6\n$/);
  assert.equal(engine.takeFinished(), '');
  assert.equal(engine.openRecord(record), 1);
  assert.equal(engine.outcome(), 'white');
  assert.equal(engine.takeFinished(), '');
  engine.restart();
  assert.equal(engine.position(), Start);
});

test("with the computer answering, take back and replay take its answer along", () => {
  engine.newGame(0);
  engine.setAutoReply(1);
  assert.equal(engine.play('d2-d4'), 1);
  assert.equal(engine.answerDue(), 1);
  assert.equal(engine.requestMove(), 1);
  assert.equal(engine.takeAnswer('h7-h5'), 1);
  assert.equal(engine.answerDue(), 0);
  assert.equal(engine.playedCount(), 2);
  assert.equal(engine.takeBack(), 1);
  assert.equal(engine.playedCount(), 0);
  assert.equal(engine.replay(), 1);
  assert.equal(engine.playedCount(), 2);
  engine.setAutoReply(0);
  assert.equal(engine.takeBack(), 1);
  assert.equal(engine.playedCount(), 1);
});
