// The board as SVG: 8 x 8 cells in the window's colours with the coordinates along the bottom
// and the right edge, scaled to whatever space the page gives it. Each cell is a group with
// data-square ("e2") and data-piece ("w", "b" or ""), in either view, for outside scripts.
const SVG = "http://www.w3.org/2000/svg";

// One cell is 27 units with a grid line of 1 between cells, as the window draws it at 100 %.
const Cell = 27;
const Step = Cell + 1;
const BoardSize = 8 * Step + 1;
const Margin = 16; // the coordinates' strip

const Colour = {
  blue: "rgb(0,132,255)",
  yellow: "rgb(255,255,132)",
  grid: "rgb(0,0,0)",
  whiteDisc: "rgb(197,197,197)",
  whiteMarks: "rgb(0,0,0)",
  blackDisc: "rgb(0,66,66)",
  blackMarks: "rgb(132,132,132)",
  frame: "rgb(255,0,0)",
  lastOnBlue: "rgb(64,176,96)",
  lastOnYellow: "rgb(176,224,80)",
  dot: "rgb(255,0,0)",
  hint: "rgb(176,0,224)",
};

export interface BoardView {
  position: string; // the position string; its board is drawn
  rotated: boolean;
  selected: string | null; // the square of the picked piece
  reachable: Set<string>; // where the picked piece may go (shown when asked for)
  lastMove: [string, string] | null;
  hint: [string, string] | null;
  cursor: string | null; // the keyboard's cursor, when the board has the focus
}

export const Files = "abcdefgh";

// The square drawn at column `col`, row `row` (from the top left).
export function squareAt(col: number, row: number, rotated: boolean): string {
  return rotated ? Files[7 - col] + String(row + 1) : Files[col] + String(8 - row);
}

export function cellOf(square: string, rotated: boolean): [number, number] {
  const file = Files.indexOf(square[0]);
  const rank = Number(square[1]);
  return rotated ? [7 - file, rank - 1] : [file, 8 - rank];
}

// The piece on `square` of a position string: "w", "b" or "".
export function pieceOn(position: string, square: string): string {
  const ranks = position.split(" ")[0].split("/");
  const c = ranks[8 - Number(square[1])]?.[Files.indexOf(square[0])] ?? ".";
  return c === "." ? "" : c;
}

function element<K extends keyof SVGElementTagNameMap>(
  name: K,
  attributes: Record<string, string | number>,
  parent?: Element,
): SVGElementTagNameMap[K] {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) e.setAttribute(key, String(value));
  parent?.appendChild(e);
  return e;
}

export class Board {
  readonly svg: SVGSVGElement;
  private readonly cells = new Map<string, SVGGElement>();
  private readonly labels: SVGTextElement[] = [];
  onSquare: (square: string) => void = () => {};

  constructor(host: HTMLElement) {
    this.svg = element("svg", {
      viewBox: `0 0 ${BoardSize + Margin} ${BoardSize + Margin}`,
      class: "board",
      role: "grid",
      tabindex: 0,
    });
    element(
      "rect",
      { x: 0, y: 0, width: BoardSize, height: BoardSize, fill: Colour.grid },
      this.svg,
    );
    for (let row = 0; row < 8; ++row) {
      for (let col = 0; col < 8; ++col) {
        const g = element(
          "g",
          { transform: `translate(${1 + col * Step} ${1 + row * Step})`, class: "cell" },
          this.svg,
        );
        g.dataset.col = String(col);
        g.dataset.row = String(row);
        this.cells.set(`${col},${row}`, g);
      }
    }
    for (let i = 0; i < 16; ++i) {
      const file = i < 8;
      const at = 1 + (i % 8) * Step + Cell / 2;
      const label = element(
        "text",
        file
          ? { x: at, y: BoardSize + Margin - 3, "text-anchor": "middle", class: "coord" }
          : { x: BoardSize + Margin / 2, y: at + 4, "text-anchor": "middle", class: "coord" },
        this.svg,
      );
      this.labels.push(label);
    }
    this.svg.addEventListener("click", (event) => {
      const cell = (event.target as Element).closest("g.cell") as SVGGElement | null;
      if (cell?.dataset.square) this.onSquare(cell.dataset.square);
    });
    host.appendChild(this.svg);
  }

  render(view: BoardView): void {
    for (let i = 0; i < 8; ++i) {
      this.labels[i].textContent = view.rotated ? Files[7 - i] : Files[i];
      this.labels[8 + i].textContent = String(view.rotated ? i + 1 : 8 - i);
    }
    const on = (pair: [string, string] | null, square: string) =>
      pair !== null && (pair[0] === square || pair[1] === square);
    for (const [key, g] of this.cells) {
      const [col, row] = key.split(",").map(Number);
      const square = squareAt(col, row, view.rotated);
      const piece = pieceOn(view.position, square);
      const blue = (col + row) % 2 === 1;
      g.dataset.square = square;
      g.dataset.piece = piece;
      g.setAttribute("aria-label", square);
      g.replaceChildren();
      const last = on(view.lastMove, square);
      element(
        "rect",
        {
          width: Cell,
          height: Cell,
          class: last ? "square last" : "square",
          fill: last
            ? blue
              ? Colour.lastOnBlue
              : Colour.lastOnYellow
            : blue
              ? Colour.blue
              : Colour.yellow,
        },
        g,
      );
      if (on(view.hint, square)) {
        element(
          "rect",
          {
            x: 1.5,
            y: 1.5,
            width: Cell - 3,
            height: Cell - 3,
            fill: "none",
            stroke: Colour.hint,
            "stroke-width": 3,
            class: "hint",
          },
          g,
        );
      }
      if (piece) {
        const white = piece === "w";
        const c = { cx: 13.5, cy: 13.5 };
        element("circle", { ...c, r: 10.5, fill: white ? Colour.whiteDisc : Colour.blackDisc }, g);
        element(
          "circle",
          {
            ...c,
            r: 6.5,
            fill: "none",
            stroke: white ? Colour.whiteMarks : Colour.blackMarks,
            "stroke-width": 2,
          },
          g,
        );
        element("circle", { ...c, r: 2.5, fill: white ? Colour.whiteMarks : Colour.blackMarks }, g);
      }
      if (view.selected === square) {
        element(
          "rect",
          {
            x: 1,
            y: 1,
            width: Cell - 2,
            height: Cell - 2,
            fill: "none",
            stroke: Colour.frame,
            "stroke-width": 2,
            class: "selected",
          },
          g,
        );
      }
      if (view.reachable.has(square))
        element("circle", { cx: 13.5, cy: 13.5, r: 3.5, fill: Colour.dot, class: "reach" }, g);
      if (view.cursor === square) {
        element(
          "rect",
          { x: 0.75, y: 0.75, width: Cell - 1.5, height: Cell - 1.5, class: "cursor" },
          g,
        );
      }
    }
  }
}
