// The page's words: the program's Russian texts, from its one table (texts/russian.h, written
// into russian.ts by the build), and the page's settings beside them. A text with %1, %2, ... is
// completed by arg in the order its comment gives.

export * from "./russian";
// The page's rules say its own controls.
export { PageRulesHtml as RulesHtml } from "./russian";

// The depth selector's items: "Auto" thinks for the thinking time, the others search that many
// plies (the item's index).
export const DepthItems = ["Auto", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0"];

export const Ok = "OK";

// The thinking time's choices in seconds, and the default.
export const SecondsChoices = [1, 2, 5, 10, 20, 30, 60];
export const DefaultSeconds = 20;

// `text` with its lowest-numbered %n replaced by `value`.
export function arg(text: string, value: string | number): string {
  for (let n = 1; n <= 9; ++n) {
    const marker = `%${n}`;
    const at = text.indexOf(marker);
    if (at >= 0) return text.slice(0, at) + String(value) + text.slice(at + marker.length);
  }
  return text;
}
