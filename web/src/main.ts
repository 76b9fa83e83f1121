// The page's start: the engine loaded on this thread for the game, a worker for the computer,
// the controls found by their ids, and the keys that work anywhere on the page.
import { Computer } from "./computer";
import * as dialogs from "./dialogs";
import { Engine, type CreateModule } from "./engine";
import { Page, type Controls } from "./page";
import * as texts from "./texts";

const byId = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

async function start(): Promise<void> {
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
  const page = new Page(engine, computer, controls);
  const board = page.board.svg;
  board.addEventListener("keydown", (event) => {
    if (!event.ctrlKey && !event.altKey && !event.metaKey && page.boardKey(event.key)) event.preventDefault();
  });
  board.addEventListener("blur", () => page.setCursorShown(false));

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
  document.body.classList.add("ready");
  // The worker's engine starts once the board is on the screen.
  requestAnimationFrame(() => setTimeout(() => computer.prepare(), 0));
}

void start();
