// The page's boxes: a message with OK, a question with Да / Нет, a text to paste, the rules and
// the list of finished games. Each is a modal <dialog> that answers through a promise; one at a
// time, and the page waits for it as the window waits for its boxes.
import * as texts from "./texts";

function box(caption: string): {
  dialog: HTMLDialogElement;
  body: HTMLDivElement;
  buttons: HTMLDivElement;
} {
  const dialog = document.createElement("dialog");
  dialog.className = "box";
  const title = document.createElement("div");
  title.className = "box-caption";
  title.textContent = caption;
  const body = document.createElement("div");
  body.className = "box-body";
  const buttons = document.createElement("div");
  buttons.className = "box-buttons";
  dialog.append(title, body, buttons);
  document.body.appendChild(dialog);
  return { dialog, body, buttons };
}

function button(parent: HTMLElement, text: string, onClick: () => void): HTMLButtonElement {
  const b = document.createElement("button");
  b.type = "button";
  b.textContent = text;
  b.addEventListener("click", onClick);
  parent.appendChild(b);
  return b;
}

// Shows `dialog` and resolves with what `settle` is called with; Escape settles with `escape`.
function run<T>(
  dialog: HTMLDialogElement,
  escape: T,
  build: (settle: (value: T) => void) => void,
): Promise<T> {
  return new Promise((resolve) => {
    let done = false;
    const settle = (value: T) => {
      if (done) return;
      done = true;
      dialog.close();
      dialog.remove();
      resolve(value);
    };
    dialog.addEventListener("cancel", (event) => {
      event.preventDefault();
      settle(escape);
    });
    build(settle);
    dialog.showModal();
  });
}

export function message(text: string, caption: string = texts.Attention): Promise<void> {
  const { dialog, body, buttons } = box(caption);
  body.classList.add("box-text");
  body.textContent = text;
  return run(dialog, undefined, (settle) => {
    button(buttons, texts.Ok, () => settle(undefined)).focus();
  });
}

export function question(text: string, caption: string = texts.Warning): Promise<boolean> {
  const { dialog, body, buttons } = box(caption);
  body.classList.add("box-text");
  body.textContent = text;
  return run(dialog, false, (settle) => {
    button(buttons, texts.Yes, () => settle(true)).focus();
    button(buttons, texts.No, () => settle(false));
  });
}

// A text to paste: the clipboard's if the browser lets the page read it, else typed or pasted in.
export function pasteText(caption: string, initial: string): Promise<string | null> {
  const { dialog, body, buttons } = box(caption);
  const area = document.createElement("textarea");
  area.className = "paste-text";
  area.rows = 3;
  area.spellcheck = false;
  area.value = initial;
  body.appendChild(area);
  return run<string | null>(dialog, null, (settle) => {
    button(buttons, texts.Ok, () => settle(area.value));
    button(buttons, texts.Cancel, () => settle(null));
    queueMicrotask(() => area.focus());
  });
}

export function rules(): Promise<void> {
  const { dialog, body, buttons } = box(texts.Rules);
  dialog.classList.add("rules");
  body.innerHTML = texts.RulesHtml;
  return run(dialog, undefined, (settle) => {
    button(buttons, texts.Close, () => settle(undefined)).focus();
  });
}

export interface ListItem {
  label: string;
  value: number;
}

// A list to choose one item from (the finished games); null when closed without a choice.
export function choose(caption: string, items: ListItem[]): Promise<number | null> {
  const { dialog, body, buttons } = box(caption);
  dialog.classList.add("choose");
  const list = document.createElement("ul");
  list.className = "choose-list";
  body.appendChild(list);
  return run<number | null>(dialog, null, (settle) => {
    for (const item of items) {
      const li = document.createElement("li");
      button(li, item.label, () => settle(item.value));
      list.appendChild(li);
    }
    button(buttons, texts.Close, () => settle(null)).focus();
  });
}

export function anyOpen(): boolean {
  return document.querySelector("dialog[open]") !== null;
}
