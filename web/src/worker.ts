// The computer's thinking, away from the page's thread: the worker loads its own engine, thinks on
// the position it is sent and posts the progress, each finished depth's move and the answer. The
// page ends a think early by ending the worker.
import type { CreateModule, PinarkiModule } from "./engine";
import { Engine } from "./engine";

export interface ThinkRequest {
  position: string;
  homeRule: boolean;
  depth: number; // plies; 0: think for `ms` milliseconds
  ms: number;
  seed: [number, number];
}

export type WorkerReply =
  | { kind: "ready" }
  | { kind: "progress"; done: number; total: number }
  | { kind: "depth"; depth: number; move: string }
  | { kind: "done"; move: string; line: string };

const post = (reply: WorkerReply) => (self as unknown as Worker).postMessage(reply);

const ready: Promise<Engine> = (async () => {
  const url = "./pinarki.mjs";
  const create = ((await import(url)) as { default: CreateModule }).default;
  const module: PinarkiModule = await create();
  module.onProgress = (done, total) => post({ kind: "progress", done, total });
  module.onDepth = (depth, move) => post({ kind: "depth", depth, move });
  post({ kind: "ready" });
  return new Engine(module);
})();

self.onmessage = async (event: MessageEvent<ThinkRequest>) => {
  const engine = await ready;
  const r = event.data;
  engine.seed(r.seed[0], r.seed[1]);
  const line =
    r.depth > 0
      ? engine.search(r.position, r.depth, r.homeRule ? 1 : 0, 1)
      : engine.think(r.position, r.homeRule ? 1 : 0, r.ms);
  const move = engine.bestMove();
  post({ kind: "done", move, line });
};
