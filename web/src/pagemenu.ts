// The page's menu, as the window's right button opens it: its entries over the page's actions.
import * as dialogs from "./dialogs";
import type { Engine } from "./engine";
import type { MenuEntry } from "./menu";
import type { Page } from "./page";
import type { Settings } from "./storage";
import * as texts from "./texts";

// What the menu shows and changes of the page.
export interface MenuHost {
  page: Page;
  engine: Engine;
  settings: Settings;
  idle: boolean; // the computer is not thinking
  onTime: boolean; // "Auto": "move now" can end the think
  resumable: boolean; // a kept game other than the one on the board can be brought back
  store(): void;
  show(): void;
}

export function menuEntries(host: MenuHost): MenuEntry[] {
  const { page, idle } = host;
  const e = host.engine;
  const s = host.settings;
  const toggle = (key: "autoReply" | "showMoves" | "showLastMove") => () => {
    s[key] = !s[key];
    e.setAutoReply(s.autoReply ? 1 : 0);
    host.store();
    host.show();
  };
  return [
    {
      label: texts.TakeBack,
      keys: "Ctrl+Z",
      enabled: idle && e.canTakeBack() === 1,
      action: () => page.takeBack(),
    },
    {
      label: texts.Replay,
      keys: "Ctrl+Y",
      enabled: idle && e.canReplay() === 1,
      action: () => page.replay(),
    },
    {
      label: texts.Hint,
      keys: "Ctrl+H",
      enabled: idle && e.outcome() === "none",
      action: () => void page.showHint(),
    },
    "separator",
    {
      label: texts.MoveNow,
      keys: "Ctrl+M",
      enabled: !idle && host.onTime,
      action: () => page.moveNow(),
    },
    {
      label: texts.ThinkingTime,
      submenu: texts.SecondsChoices.map((seconds) => ({
        label: texts.arg(texts.Seconds, seconds),
        checked: s.seconds === seconds,
        action: () => {
          s.seconds = seconds;
          host.store();
        },
      })),
    },
    "separator",
    { label: texts.AutoReply, checked: s.autoReply, action: toggle("autoReply") },
    { label: texts.ShowMoves, checked: s.showMoves, action: toggle("showMoves") },
    { label: texts.ShowLastMove, checked: s.showLastMove, action: toggle("showLastMove") },
    "separator",
    {
      label: texts.HomeRule,
      checked: s.homeRule,
      enabled: idle,
      action: () => void page.setRules(!s.homeRule, s.drawByRepetition),
    },
    {
      label: texts.DrawByRepetition,
      checked: s.drawByRepetition,
      enabled: idle,
      action: () => void page.setRules(s.homeRule, !s.drawByRepetition),
    },
    "separator",
    { label: texts.SaveGameItem, keys: "Ctrl+S", enabled: idle, action: () => page.saveGame() },
    { label: texts.OpenGameItem, keys: "Ctrl+O", enabled: idle, action: () => page.openGame() },
    { label: texts.FinishedGames, enabled: idle, action: () => void page.finishedGames() },
    {
      label: texts.ResumeGame,
      enabled: idle && host.resumable,
      action: () => void page.resume(),
    },
    "separator",
    { label: texts.CopyPosition, keys: "Ctrl+C", action: () => void page.copyPosition() },
    {
      label: texts.PastePosition,
      keys: "Ctrl+V",
      enabled: idle,
      action: () => void page.pastePosition(),
    },
    "separator",
    { label: texts.Rules, keys: "F1", action: () => void dialogs.rules() },
  ];
}
