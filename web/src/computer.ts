// The computer player as the page drives it: one think at a time in a Web Worker. "X" ends the
// worker (nothing is played); move now ends it too and plays the deepest finished depth's move,
// which the worker has posted already. A fresh worker is started at once for the next think.
import type { ThinkRequest, WorkerReply } from "./worker";

export type Progress = (percent: number) => void;

interface Running {
  finish: (move: string | null) => void;
  onDepthMove: string | null; // the deepest finished depth's move so far
  hurry: boolean; // move now was asked before any depth finished
  fixedDepth: boolean;
}

export class Computer {
  private worker: Worker | null = null;
  private running: Running | null = null;
  private readonly url: string;
  onProgress: Progress = () => {};

  constructor(url: string) {
    this.url = url;
  }

  // Starts the worker ahead of the first think: its engine takes a moment to make its tables.
  prepare(): void {
    this.worker ??= this.start();
  }

  get thinking(): boolean {
    return this.running !== null;
  }

  private start(): Worker {
    const worker = new Worker(this.url, { type: "module" });
    worker.onmessage = (event: MessageEvent<WorkerReply>) => this.receive(event.data);
    return worker;
  }

  private receive(reply: WorkerReply): void {
    const run = this.running;
    if (!run) return;
    switch (reply.kind) {
      case "progress":
        this.onProgress(Math.floor((reply.done * 100) / Math.max(1, reply.total)));
        break;
      case "depth":
        run.onDepthMove = reply.move;
        if (run.hurry) this.cut(reply.move);
        break;
      case "done":
        this.running = null;
        run.finish(reply.move === "a1-a1" ? null : reply.move);
        break;
      case "ready":
        break;
    }
  }

  // The move for the side to move of `position`: `depth` plies, or with depth 0 the thinking time.
  // Null when stopped or when there is no move.
  think(
    position: string,
    homeRule: boolean,
    depth: number,
    seconds: number,
  ): Promise<string | null> {
    if (this.running) return Promise.resolve(null);
    const seed = crypto.getRandomValues(new Uint32Array(2));
    const request: ThinkRequest = {
      position,
      homeRule,
      depth,
      ms: seconds * 1000,
      seed: [seed[0], seed[1]],
    };
    return new Promise((finish) => {
      this.running = { finish, onDepthMove: null, hurry: false, fixedDepth: depth > 0 };
      this.prepare();
      this.worker?.postMessage(request);
    });
  }

  // Ends the think with the move of the deepest finished depth (thinking on the time only).
  moveNow(): void {
    const run = this.running;
    if (!run || run.fixedDepth) return;
    if (run.onDepthMove) this.cut(run.onDepthMove);
    else run.hurry = true;
  }

  // Ends the think with no move.
  stop(): void {
    if (this.running) this.cut(null);
  }

  private cut(move: string | null): void {
    const run = this.running;
    this.running = null;
    this.worker?.terminate();
    this.worker = this.start();
    run?.finish(move);
  }
}
