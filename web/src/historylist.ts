// The move history as its list shows it, one item a line. The items go in through a fragment,
// not as the arguments of one call: a history of any length (a kept game of tens of thousands of
// lines) stays within the script engine's limit on a call's arguments.
export function showHistory(list: HTMLElement, lines: readonly string[]): void {
  const items = document.createDocumentFragment();
  for (const line of lines) {
    const item = document.createElement("li");
    item.textContent = line;
    items.append(item);
  }
  list.replaceChildren(items);
}
