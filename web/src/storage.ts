// What the page keeps in the browser: the settings, the game in progress (its record, written
// after every half-move) and the finished games. Storage that is full or switched off loses
// nothing but itself: the page plays on.
import { DefaultSeconds, SecondsChoices } from "./texts";

export interface Settings {
  autoReply: boolean;
  showMoves: boolean;
  showLastMove: boolean;
  homeRule: boolean;
  drawByRepetition: boolean;
  seconds: number;
  depth: number; // the depth selector's index, 0 for "Auto"
}

export interface FinishedGame {
  when: string; // ISO time the game ended
  result: string; // "white", "black" or "draw"
  record: string;
}

const SettingsKey = "pinarki.settings";
const GameKey = "pinarki.game";
const FinishedKey = "pinarki.finished";
// The newest this many finished games are kept.
export const FinishedLimit = 200;

export const DefaultSettings: Settings = {
  autoReply: false,
  showMoves: false,
  showLastMove: false,
  homeRule: false,
  drawByRepetition: false,
  seconds: DefaultSeconds,
  depth: 0,
};

function read(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

function write(key: string, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch {
    // full or off: the game goes on either way
  }
}

export function loadSettings(): Settings {
  const settings = { ...DefaultSettings };
  try {
    const stored = JSON.parse(read(SettingsKey) ?? "{}") as Partial<Settings>;
    for (const key of Object.keys(DefaultSettings) as (keyof Settings)[]) {
      if (typeof stored[key] === typeof DefaultSettings[key])
        (settings as Record<string, unknown>)[key] = stored[key];
    }
  } catch {
    // an edited or broken entry leaves the defaults
  }
  if (!SecondsChoices.includes(settings.seconds)) settings.seconds = DefaultSeconds;
  if (!(settings.depth >= 0 && settings.depth <= 6)) settings.depth = 0;
  return settings;
}

export function saveSettings(settings: Settings): void {
  write(SettingsKey, JSON.stringify(settings));
}

// What the board showed last (the position string and the history lines), drawn at once when the
// page opens again, before the engine has loaded to read the kept game itself.
export interface View {
  position: string;
  history: string[];
}

const ViewKey = "pinarki.view";

export function loadView(): View | null {
  try {
    const view = JSON.parse(read(ViewKey) ?? "null") as View | null;
    return typeof view?.position === "string" &&
      Array.isArray(view.history) &&
      view.history.every((line) => typeof line === "string")
      ? view
      : null;
  } catch {
    return null;
  }
}

export function saveView(view: View): void {
  write(ViewKey, JSON.stringify(view));
}

export function loadGame(): string | null {
  return read(GameKey);
}

export function saveGame(record: string): void {
  write(GameKey, record);
}

export function loadFinished(): FinishedGame[] {
  try {
    const list = JSON.parse(read(FinishedKey) ?? "[]");
    return Array.isArray(list)
      ? (list as FinishedGame[]).filter((g) => typeof g?.record === "string")
      : [];
  } catch {
    return [];
  }
}

export function addFinished(game: FinishedGame): void {
  const list = loadFinished();
  list.push(game);
  write(FinishedKey, JSON.stringify(list.slice(-FinishedLimit)));
}
