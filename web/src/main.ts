// The page's start: the engine loaded on this thread for the game, a worker for the computer,
// the controls found by their ids, and the keys that work anywhere on the page.
import { Board } from "./board";
import { Computer } from "./computer";
import * as dialogs from "./dialogs";
import { Engine, type CreateModule } from "./engine";
import { showHistory } from "./historylist";
import { keepOffline } from "./install";
import { Page, type Controls } from "./page";
import * as storage from "./storage";
import * as texts from "./texts";

const Start = "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect";

const byId = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

// The board as it was left, drawn while the engine loads: the page shows at once what it will show
// when it is ready to play.
function preview(board: Board, history: HTMLOListElement, turn: HTMLElement): void {
  const view = storage.loadView() ?? { position: Start, history: [] };
  board.render({
    position: view.position,
    rotated: false,
    selected: null,
    reachable: new Set(),
    lastMove: null,
    hint: null,
    cursor: null,
  });
  turn.textContent = view.position.split(" ")[1] === "b" ? texts.BlackToMove : texts.WhiteToMove;
  showHistory(history, view.history);
}

async function start(): Promise<void> {
  const board = new Board(byId("board"));
  preview(board, byId("history"), byId("turn"));
  performance.mark("pinarki-board");
  // The rules alone: the computer's module, with its search tables, loads in the worker.
  const url = "./pinarki-rules.mjs";
  const create = ((await import(url)) as { default: CreateModule }).default;
  const engine = new Engine(await create());
  const controls: Controls = {
    turn: byId("turn"),
    history: byId("history"),
    computerMove: byId("computer-move"),
    stop: byId("stop"),
    depth: byId("depth"),
    progress: byId("progress"),
    newRect: byId("new-rect"),
    newTri: byId("new-tri"),
    rotate: byId("rotate"),
    menu: byId("menu-button"),
    openFile: byId("open-file"),
    boardHost: byId("board"),
  };
  controls.depth.replaceChildren(
    ...texts.DepthItems.map((item) => {
      const option = document.createElement("option");
      option.textContent = item;
      return option;
    }),
  );
  const computer = new Computer("./worker.js");
  const page = new Page(engine, computer, controls, board);
  const svg = board.svg;
  svg.addEventListener("keydown", (event) => {
    if (!event.ctrlKey && !event.altKey && !event.metaKey && page.boardKey(event.key))
      event.preventDefault();
  });
  svg.addEventListener("blur", () => page.setCursorShown(false));

  document.addEventListener("keydown", (event) => {
    if (dialogs.anyOpen() || page.menuOpen) return;
    if (event.key === "F1") {
      event.preventDefault();
      void dialogs.rules();
      return;
    }
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    const actions: Record<string, () => void> = {
      z: () => (event.shiftKey ? page.replay() : page.takeBack()),
      y: () => page.replay(),
      h: () => void page.showHint(),
      m: () => page.moveNow(),
      s: () => page.saveGame(),
      o: () => page.openGame(),
    };
    if (key in actions) {
      event.preventDefault();
      actions[key]();
    }
  });
  // Copy and paste through the browser's own events, so that Ctrl+C and Ctrl+V need no
  // permission; text selected on the page is copied as usual.
  document.addEventListener("copy", (event) => {
    if (dialogs.anyOpen() || (getSelection()?.toString() ?? "") !== "") return;
    event.clipboardData?.setData("text/plain", page.copyPosition());
    event.preventDefault();
  });
  document.addEventListener("paste", (event) => {
    if (dialogs.anyOpen() || (event.target as Element)?.closest?.("textarea, input")) return;
    event.preventDefault();
    void page.pastePosition(event.clipboardData?.getData("text/plain") ?? "");
  });
  const notice = byId("notice");
  notice.addEventListener("click", () => (notice.hidden = true));
  keepOffline(notice);
  document.body.classList.add("ready");
  performance.mark("pinarki-ready");
  // The worker's engine starts once the board is on the screen.
  requestAnimationFrame(() => setTimeout(() => computer.prepare(), 0));
}

void start();
