// The page's game: the board, the turn label, the history, the buttons and the menu over one
// engine game, as the window plays it. The computer thinks in a worker (computer.ts); everything
// else is the engine's answer to a call of microseconds, on this thread.
import { type Board, cellOf, pieceOn, squareAt } from "./board";
import { Computer } from "./computer";
import * as dialogs from "./dialogs";
import type { Engine } from "./engine";
import { showHistory } from "./historylist";
import { Menu } from "./menu";
import { menuEntries } from "./pagemenu";
import * as storage from "./storage";
import * as texts from "./texts";

export interface Controls {
  turn: HTMLElement;
  history: HTMLOListElement;
  computerMove: HTMLButtonElement;
  stop: HTMLButtonElement;
  depth: HTMLSelectElement;
  progress: HTMLProgressElement;
  newRect: HTMLButtonElement;
  newTri: HTMLButtonElement;
  rotate: HTMLButtonElement;
  menu: HTMLButtonElement;
  openFile: HTMLInputElement;
  boardHost: HTMLElement;
}

export class Page {
  readonly board: Board;
  private readonly menu = new Menu();
  private settings = storage.loadSettings();
  private rotated = false;
  private selected: string | null = null;
  private cursor = "a1";
  private showCursor = false;
  private thinking = false;
  // The game the page opened on, until it changes: the kept game may be brought back instead.
  private resumable: string | null = null;

  constructor(
    private readonly engine: Engine,
    private readonly computer: Computer,
    private readonly c: Controls,
    board: Board,
  ) {
    this.board = board;
    this.board.onSquare = (square) => void this.clickSquare(square);
    computer.onProgress = (percent) => {
      c.progress.value = percent;
    };
    c.computerMove.onclick = () => void this.computerMove();
    c.stop.onclick = () => this.computer.stop();
    c.newRect.onclick = () => void this.newGame(0);
    c.newTri.onclick = () => void this.newGame(1);
    c.rotate.onclick = () => this.rotate();
    c.depth.onchange = () => {
      this.settings.depth = c.depth.selectedIndex;
      this.store();
    };
    c.menu.onclick = () => {
      const r = c.menu.getBoundingClientRect();
      this.openMenu(r.left, r.bottom);
    };
    for (const target of [this.board.svg, c.history]) {
      target.addEventListener("contextmenu", (event) => {
        event.preventDefault();
        this.openMenu((event as MouseEvent).clientX, (event as MouseEvent).clientY);
      });
    }
    c.openFile.onchange = () => void this.openChosenFile();
    c.depth.selectedIndex = this.settings.depth;
    engine.setAutoReply(this.settings.autoReply ? 1 : 0);
    engine.setRulesBits(
      (this.settings.homeRule ? 1 : 0) | (this.settings.drawByRepetition ? 2 : 0),
    );
    this.restoreKeptGame();
    this.show();
  }

  get busy(): boolean {
    return this.thinking || dialogs.anyOpen();
  }

  // --- Showing the game --------------------------------------------------------------------------

  show(): void {
    const e = this.engine;
    const position = e.position();
    const last = e.lastMove();
    // The hint's marks belong to the position it was found for, and go once a piece is picked.
    const shownHint = this.selected ? "" : e.hint();
    const hint = shownHint ? (shownHint.split("-") as [string, string]) : null;
    this.board.render({
      position,
      rotated: this.rotated,
      selected: this.selected,
      reachable: new Set(
        this.settings.showMoves && this.selected
          ? e.destinations(this.selected).split(" ").filter(Boolean)
          : [],
      ),
      lastMove: this.settings.showLastMove && last ? (last.split("-") as [string, string]) : null,
      hint,
      cursor: this.showCursor ? this.cursor : null,
    });
    this.c.turn.textContent = e.sideToMove() === "w" ? texts.WhiteToMove : texts.BlackToMove;
    const lines = e.history() ? e.history().split("\n") : [];
    showHistory(this.c.history, lines);
    this.c.history.lastElementChild?.scrollIntoView({ block: "nearest" });
    const on = [
      this.settings.homeRule ? texts.HomeRule : "",
      this.settings.drawByRepetition ? texts.DrawByRepetition : "",
    ].filter(Boolean);
    document.title = on.length ? `${texts.Title} ${on.join(", ")}` : texts.Title;
    for (const control of [
      this.c.computerMove,
      this.c.newRect,
      this.c.newTri,
      this.c.rotate,
      this.c.depth,
    ])
      control.disabled = this.thinking;
    this.c.stop.disabled = !this.thinking;
    this.board.svg.classList.toggle("locked", this.thinking);
  }

  // Written after every change: a closed tab loses nothing.
  private keep(): void {
    const record = this.engine.record();
    if (record !== this.resumable) this.resumable = null;
    storage.saveGame(record);
    const history = this.engine.history();
    storage.saveView({
      position: this.engine.position(),
      history: history ? history.split("\n") : [],
    });
  }

  private store(): void {
    storage.saveSettings(this.settings);
  }

  private restoreKeptGame(): void {
    const kept = storage.loadGame();
    if (kept && this.engine.openRecord(new TextEncoder().encode(kept), "") === 1) {
      this.settings.homeRule = (this.engine.rulesBits() & 1) !== 0;
      this.settings.drawByRepetition = (this.engine.rulesBits() & 2) !== 0;
      if (this.engine.outcome() !== "none") this.engine.newGame(0);
    }
    this.resumable = this.engine.record();
    this.keep();
  }

  // --- The player's move -------------------------------------------------------------------------

  async clickSquare(square: string): Promise<void> {
    if (this.busy) return;
    this.cursor = square;
    const position = this.engine.position();
    if (!this.selected) {
      if (pieceOn(position, square) === this.engine.sideToMove()) this.selected = square;
      this.show();
      return;
    }
    const move = `${this.selected}-${square}`;
    this.selected = null;
    if (this.engine.play(move) !== 1) {
      this.show();
      await dialogs.message(texts.IllegalMove, texts.Attention);
      return;
    }
    this.keep();
    this.show();
    if (await this.checkGameOver()) return;
    if (this.engine.answerDue() === 1) await this.computerMove();
  }

  // --- The computer's move -----------------------------------------------------------------------

  // The computer's move for the side to move; null when stopped.
  private async think(): Promise<string | null> {
    this.thinking = true;
    this.selected = null;
    this.show();
    const depth = this.c.depth.selectedIndex;
    // The home rule as it stands at this point of the game: it decides nothing in the opening.
    const homeRule = this.engine.homeRuleInForce() !== 0;
    const move = await this.computer.think(
      this.engine.position(),
      homeRule,
      depth,
      this.settings.seconds,
    );
    this.thinking = false;
    this.c.progress.value = 0;
    return move;
  }

  async computerMove(): Promise<void> {
    if (this.busy || this.engine.requestMove() !== 1) return;
    const move = await this.think();
    if (this.engine.takeAnswer(move ?? "") === 1) this.keep();
    this.show();
    await this.checkGameOver();
  }

  async showHint(): Promise<void> {
    if (this.busy || this.engine.requestHint() !== 1) return;
    const move = await this.think();
    this.engine.takeAnswer(move ?? "");
    this.show();
  }

  moveNow(): void {
    if (this.thinking) this.computer.moveNow();
  }

  // --- New game and game over --------------------------------------------------------------------

  async newGame(layout: number): Promise<void> {
    if (this.busy) return;
    if (
      this.engine.playedCount() !== 0 &&
      !(await dialogs.question(texts.AbandonGame, texts.Warning))
    )
      return;
    this.restart(layout);
  }

  private restart(layout?: number): void {
    if (layout === undefined) this.engine.restart();
    else this.engine.newGame(layout);
    this.rotated = false;
    this.selected = null;
    this.keep();
    this.show();
  }

  // Announces a won or drawn game, keeps it among the finished games and starts the next one in
  // the same layout. True when the game was over.
  private async checkGameOver(): Promise<boolean> {
    const outcome = this.engine.outcome();
    if (outcome === "none") return false;
    // Filed once, by the move that ended it: a finished game opened again is not filed twice.
    const finished = this.engine.takeFinished();
    if (finished)
      storage.addFinished({ when: new Date().toISOString(), result: outcome, record: finished });
    const text =
      outcome === "white" ? texts.WhiteWon : outcome === "black" ? texts.BlackWon : texts.Drawn;
    await dialogs.message(text, texts.AnnounceWinner);
    // The same layout again.
    this.restart();
    return true;
  }

  rotate(): void {
    if (this.thinking) return;
    this.rotated = !this.rotated;
    this.show();
  }

  // --- Take back and replay ----------------------------------------------------------------------

  // With the computer answering, its answer and the player's move go together (the engine's
  // controller pairs them).
  takeBack(): void {
    if (this.busy || this.engine.takeBack() !== 1) return;
    this.afterStep();
  }

  replay(): void {
    if (this.busy || this.engine.replay() !== 1) return;
    this.afterStep();
  }

  private afterStep(): void {
    this.selected = null;
    this.keep();
    this.show();
  }

  // --- Records, positions and the rules ----------------------------------------------------------

  // Takes `bytes` (a record named `file`) as the game, if it is one and the player agrees.
  async openRecord(bytes: Uint8Array, file: string): Promise<void> {
    if (this.busy) return;
    if (this.engine.openRecord(bytes, file, 0) !== 1) {
      await dialogs.message(this.engine.problem(), texts.Attention);
      return;
    }
    if (
      this.engine.playedCount() !== 0 &&
      !(await dialogs.question(texts.AbandonGame, texts.Warning))
    )
      return;
    this.engine.setUpChecked();
    this.settings.homeRule = (this.engine.rulesBits() & 1) !== 0;
    this.settings.drawByRepetition = (this.engine.rulesBits() & 2) !== 0;
    this.store();
    this.rotated = false;
    this.afterStep();
    await this.checkGameOver();
  }

  private async openChosenFile(): Promise<void> {
    const file = this.c.openFile.files?.[0];
    this.c.openFile.value = "";
    if (!file) return;
    // One byte more than a record may have, so that the reader sees a file that is too long.
    const bytes = new Uint8Array(await file.slice(0, (1 << 20) + 1).arrayBuffer());
    await this.openRecord(bytes, file.name);
  }

  saveGame(): void {
    if (this.busy) return;
    const blob = new Blob([this.engine.record()], { type: "text/plain;charset=utf-8" });
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    const stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, "").replace("T", "_");
    a.download = `pinarki_${stamp}.pinarki`;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  openGame(): void {
    if (this.busy) return;
    this.c.openFile.click();
  }

  copyPosition(): string {
    const position = this.engine.position();
    // The clipboard's interface is there only on a secure page (https, or this machine); elsewhere
    // the browser's copy command does it.
    const fallback = () => {
      const area = document.createElement("textarea");
      area.value = position;
      document.body.appendChild(area);
      area.select();
      document.execCommand("copy");
      area.remove();
    };
    if (navigator.clipboard) void navigator.clipboard.writeText(position).catch(fallback);
    else fallback();
    return position;
  }

  // Starts a game at a pasted position string; the reason in Russian if it is none.
  async pastePosition(text?: string): Promise<void> {
    if (this.busy) return;
    if (text === undefined) {
      let clip = "";
      try {
        clip = (await navigator.clipboard?.readText()) ?? "";
      } catch {
        // the browser keeps the clipboard to itself: the text is pasted into the box
      }
      const typed = await dialogs.pasteText(texts.PastePosition, clip);
      if (typed === null) return;
      text = typed;
    }
    if (this.engine.pastePosition(text, 0) !== 1) {
      await dialogs.message(this.engine.problem(), texts.Attention);
      return;
    }
    if (
      this.engine.playedCount() !== 0 &&
      !(await dialogs.question(texts.AbandonGame, texts.Warning))
    )
      return;
    this.engine.setUpChecked();
    this.rotated = false;
    this.afterStep();
  }

  async setRules(homeRule: boolean, drawByRepetition: boolean): Promise<void> {
    if (this.busy) return;
    this.settings.homeRule = homeRule;
    this.settings.drawByRepetition = drawByRepetition;
    this.store();
    this.engine.setRulesBits((homeRule ? 1 : 0) | (drawByRepetition ? 2 : 0));
    this.keep();
    this.show();
    await this.checkGameOver();
  }

  async resume(): Promise<void> {
    if (this.busy) return;
    const kept = this.resumable === null ? null : storage.loadGame();
    if (!kept || kept === this.engine.record()) {
      await dialogs.message(texts.NoInterruptedGame, texts.Attention);
      return;
    }
    await this.openRecord(new TextEncoder().encode(kept), "");
  }

  async finishedGames(): Promise<void> {
    if (this.busy) return;
    const games = storage.loadFinished();
    const result = { white: texts.WhiteWon, black: texts.BlackWon, draw: texts.Drawn } as Record<
      string,
      string
    >;
    const items = games
      .map((g, i) => ({
        label: `${new Date(g.when).toLocaleString("ru-RU")} — ${result[g.result] ?? ""}`,
        value: i,
      }))
      .reverse();
    const chosen = await dialogs.choose(texts.FinishedGames.replace("...", ""), items);
    if (chosen === null) return;
    const g = games[chosen];
    await this.openRecord(new TextEncoder().encode(g.record), `${g.when}.pinarki`);
  }

  // --- The menu ----------------------------------------------------------------------------------

  openMenu(x: number, y: number): void {
    if (dialogs.anyOpen()) return;
    const entries = menuEntries({
      page: this,
      engine: this.engine,
      settings: this.settings,
      idle: !this.thinking,
      onTime: this.c.depth.selectedIndex === 0,
      resumable: this.resumable !== null && storage.loadGame() !== this.engine.record(),
      store: () => this.store(),
      show: () => this.show(),
    });
    this.menu.show(entries, x, y);
  }

  get menuOpen(): boolean {
    return this.menu.open;
  }

  // --- Keyboard play -----------------------------------------------------------------------------

  // Arrows move the cursor over the board as it is shown; Space or Enter clicks its square.
  boardKey(key: string): boolean {
    const [col, row] = cellOf(this.cursor, this.rotated);
    const moves: Record<string, [number, number]> = {
      ArrowLeft: [-1, 0],
      ArrowRight: [1, 0],
      ArrowUp: [0, -1],
      ArrowDown: [0, 1],
    };
    if (key in moves) {
      const [dc, dr] = moves[key];
      this.cursor = squareAt(
        Math.min(7, Math.max(0, col + dc)),
        Math.min(7, Math.max(0, row + dr)),
        this.rotated,
      );
      this.showCursor = true;
      this.show();
      return true;
    }
    if (key === " " || key === "Enter") {
      this.showCursor = true;
      void this.clickSquare(this.cursor);
      return true;
    }
    if (key === "Escape" && this.selected) {
      this.selected = null;
      this.show();
      return true;
    }
    return false;
  }

  setCursorShown(shown: boolean): void {
    this.showCursor = shown;
    if (!shown && this.selected) this.selected = null;
    this.show();
  }
}
