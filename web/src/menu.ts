// The pop-up menu: opened by the right button on the board or the history, by the menu button
// (touch screens have no right button), or from the keyboard. Items are built afresh each time
// it opens, so that their state is the game's of that moment.
export interface MenuItem {
  label: string;
  keys?: string;
  checked?: boolean; // a checkable item (undefined: a plain one)
  enabled?: boolean;
  action?: () => void;
  submenu?: MenuItem[];
}

export type MenuEntry = MenuItem | "separator";

export class Menu {
  private readonly root: HTMLDivElement;

  constructor() {
    this.root = document.createElement("div");
    this.root.className = "menu";
    this.root.setAttribute("role", "menu");
    this.root.hidden = true;
    document.body.appendChild(this.root);
    document.addEventListener("pointerdown", (event) => {
      if (!this.root.hidden && !this.root.contains(event.target as Node)) this.close();
    });
    this.root.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        event.stopPropagation();
        this.close();
      }
    });
  }

  get open(): boolean {
    return !this.root.hidden;
  }

  close(): void {
    this.root.hidden = true;
  }

  show(entries: MenuEntry[], x: number, y: number): void {
    this.root.replaceChildren(...this.build(entries));
    this.root.hidden = false;
    // Kept inside the window.
    const r = this.root.getBoundingClientRect();
    this.root.style.left = `${Math.max(0, Math.min(x, innerWidth - r.width))}px`;
    this.root.style.top = `${Math.max(0, Math.min(y, innerHeight - r.height))}px`;
    (this.root.querySelector("button:not(:disabled)") as HTMLButtonElement | null)?.focus();
  }

  private build(entries: MenuEntry[]): HTMLElement[] {
    return entries.map((entry) => {
      if (entry === "separator") {
        const hr = document.createElement("hr");
        return hr;
      }
      const b = document.createElement("button");
      b.type = "button";
      b.disabled = entry.enabled === false;
      b.setAttribute("role", entry.checked === undefined ? "menuitem" : "menuitemcheckbox");
      if (entry.checked !== undefined) b.setAttribute("aria-checked", String(entry.checked));
      const mark = document.createElement("span");
      mark.className = "mark";
      mark.textContent = entry.checked ? "✓" : "";
      const label = document.createElement("span");
      label.className = "label";
      label.textContent = entry.label;
      const keys = document.createElement("span");
      keys.className = "keys";
      keys.textContent = entry.submenu ? "▸" : (entry.keys ?? "");
      b.append(mark, label, keys);
      if (entry.submenu) {
        const wrap = document.createElement("div");
        wrap.className = "submenu-wrap";
        const sub = document.createElement("div");
        sub.className = "submenu";
        sub.hidden = true;
        sub.append(...this.build(entry.submenu));
        b.addEventListener("click", () => {
          sub.hidden = !sub.hidden;
        });
        wrap.append(b, sub);
        return wrap;
      }
      b.addEventListener("click", () => {
        this.close();
        entry.action?.();
      });
      return b;
    });
  }
}
