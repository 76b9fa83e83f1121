// The engine's interface as the page and its worker see it: the C functions of
// api/pinarki_api.cpp with their types, wrapped once over the emscripten module.

export type Outcome = "none" | "white" | "black" | "draw";

// The emscripten module's own part that the wrapper uses.
export interface PinarkiModule {
  cwrap(
    name: string,
    returns: "string" | "number" | null,
    args: ("string" | "number")[],
  ): (...args: (string | number)[]) => string | number;
  ccall(
    name: string,
    returns: "number",
    args: ("array" | "number" | "string")[],
    values: unknown[],
  ): number;
  onProgress?: (done: number, total: number) => void;
  onDepth?: (depth: number, move: string) => void;
}

export interface ModuleOptions {
  wasmBinary?: ArrayBuffer | Uint8Array;
  locateFile?: (path: string, prefix: string) => string;
}

export type CreateModule = (options?: ModuleOptions) => Promise<PinarkiModule>;

// The house rules as the engine takes them: bit 0 the home rule, bit 1 the draw by repetition.
export interface HouseRules {
  homeRule: boolean;
  drawByRepetition: boolean;
}

export function rulesBits(rules: HouseRules): number {
  return (rules.homeRule ? 1 : 0) | (rules.drawByRepetition ? 2 : 0);
}

export class Engine {
  readonly module: PinarkiModule;
  // The game.
  readonly newGame: (triangle: number) => void;
  // After a finished game: a new one in the layout it began from.
  readonly restart: () => void;
  readonly setRulesBits: (rules: number) => void;
  readonly rulesBits: () => number;
  // 1 when the home rule decides the game's present position (the opening over).
  readonly homeRuleInForce: () => number;
  // The player's move.
  readonly play: (move: string) => number;
  // The computer answers by itself, and take back and replay take its answer along.
  readonly setAutoReply: (on: number) => void;
  readonly answerDue: () => number;
  // The computer's move: asked for, then the worker's answer ("" when stopped) handed back.
  readonly requestMove: () => number;
  readonly takeAnswer: (move: string) => number;
  // The hint: asked for like the computer's move, the worker's answer handed back the same way.
  readonly requestHint: () => number;
  readonly hint: () => string;
  readonly takeBack: () => number;
  readonly replay: () => number;
  readonly canTakeBack: () => number;
  readonly canReplay: () => number;
  readonly playedCount: () => number;
  readonly position: () => string;
  readonly sideToMove: () => "w" | "b";
  readonly destinations: (square: string) => string;
  readonly lastMove: () => string;
  readonly history: () => string;
  readonly outcome: () => Outcome;
  readonly record: () => string;
  // The record of the game a move has just ended, once; "" otherwise.
  readonly takeFinished: () => string;
  // A record's bytes as read from its file (the reader checks that they are UTF-8 text); with
  // `apply` 0 only checked.
  readonly openRecord: (bytes: Uint8Array, file: string, apply?: number) => number;
  readonly pastePosition: (text: string, apply: number) => number;
  // The record or position checked last, set up as it was checked.
  readonly setUpChecked: () => number;
  readonly problem: () => string;
  // Any position.
  readonly movesOf: (position: string) => string;
  readonly winnerOf: (position: string, homeRule: number) => string;
  // The computer player.
  readonly seed: (high: number, low: number) => void;
  readonly search: (position: string, depth: number, homeRule: number, withNoise: number) => string;
  readonly think: (position: string, homeRule: number, ms: number) => string;
  // The move the last search or think chose.
  readonly bestMove: () => string;

  constructor(module: PinarkiModule) {
    this.module = module;
    const f = <T>(
      name: string,
      returns: "string" | "number" | null,
      args: ("string" | "number")[],
    ) => module.cwrap(name, returns, args) as unknown as T;
    this.newGame = f("pk_new_game", null, ["number"]);
    this.restart = f("pk_restart", null, []);
    this.setRulesBits = f("pk_set_rules", null, ["number"]);
    this.rulesBits = f("pk_rules", "number", []);
    this.homeRuleInForce = f("pk_home_rule_in_force", "number", []);
    this.play = f("pk_play", "number", ["string"]);
    this.setAutoReply = f("pk_set_auto_reply", null, ["number"]);
    this.answerDue = f("pk_answer_due", "number", []);
    this.requestMove = f("pk_request_move", "number", []);
    this.takeAnswer = f("pk_take_answer", "number", ["string"]);
    this.requestHint = f("pk_request_hint", "number", []);
    this.hint = f("pk_hint", "string", []);
    this.takeBack = f("pk_take_back", "number", []);
    this.replay = f("pk_replay", "number", []);
    this.canTakeBack = f("pk_can_take_back", "number", []);
    this.canReplay = f("pk_can_replay", "number", []);
    this.playedCount = f("pk_played_count", "number", []);
    this.position = f("pk_position", "string", []);
    this.sideToMove = f("pk_side_to_move", "string", []);
    this.destinations = f("pk_destinations", "string", ["string"]);
    this.lastMove = f("pk_last_move", "string", []);
    this.history = f("pk_history", "string", []);
    this.outcome = f("pk_outcome", "string", []);
    this.record = f("pk_record", "string", []);
    this.takeFinished = f("pk_take_finished", "string", []);
    this.openRecord = (bytes, file, apply = 1) =>
      module.ccall(
        "pk_open_record",
        "number",
        ["array", "number", "string", "number"],
        [bytes, bytes.length, file, apply],
      );
    this.pastePosition = f("pk_paste_position", "number", ["string", "number"]);
    this.setUpChecked = f("pk_set_up_checked", "number", []);
    this.problem = f("pk_problem", "string", []);
    this.movesOf = f("pk_moves_of", "string", ["string"]);
    this.winnerOf = f("pk_winner_of", "string", ["string", "number"]);
    this.seed = f("pk_seed", null, ["number", "number"]);
    this.search = f("pk_search", "string", ["string", "number", "number", "number"]);
    this.think = f("pk_think", "string", ["string", "number", "number"]);
    this.bestMove = f("pk_best_move", "string", []);
  }
}
