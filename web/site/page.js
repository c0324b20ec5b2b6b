// The page draws what the viewer core tells it and hands the user's actions to the core;
// it decides nothing itself.
"use strict";

const element = (id) => document.getElementById(id);
let core = null;

// "&Open..." as a caption with its mnemonic letter underlined.
function captionNode(caption) {
  const span = document.createElement("span");
  const at = caption.search(/&[^&]/);
  const plain = (text) => text.replace(/&(.)/g, "$1");
  if (at < 0) { span.textContent = plain(caption); return span; }
  span.append(plain(caption.slice(0, at)));
  const key = document.createElement("u");
  key.textContent = caption[at + 1];
  span.append(key, plain(caption.slice(at + 2)));
  return span;
}

function closeMenus() {
  for (const open of document.querySelectorAll(".menu.open")) open.classList.remove("open");
}

const shortcuts = new Map();  // "Ctrl+O" -> command

function buildWindow(texts) {
  const bar = element("menubar");
  let list = null;
  for (const line of texts.split("\n").filter(Boolean)) {
    const [kind, id, caption, shortcut] = line.split("\t");
    if (kind === "menu") {
      const menu = document.createElement("div");
      menu.className = "menu";
      const button = document.createElement("button");
      button.append(captionNode(caption));
      button.addEventListener("click", (event) => {
        const wasOpen = menu.classList.contains("open");
        closeMenus();
        if (!wasOpen) menu.classList.add("open");
        event.stopPropagation();
      });
      list = document.createElement("ul");
      list.setAttribute("role", "menu");
      menu.append(button, list);
      bar.append(menu);
    } else if (kind === "item") {
      const item = document.createElement("li");
      const button = document.createElement("button");
      button.id = "menu-" + id;
      button.setAttribute("role", "menuitem");
      const keys = document.createElement("span");
      keys.textContent = shortcut;
      button.append(captionNode(caption), keys);
      button.addEventListener("click", () => { closeMenus(); core.menu(id); });
      if (shortcut) shortcuts.set(shortcut, id);
      item.append(button);
      list.append(item);
    } else if (kind === "label") {
      for (const label of document.querySelectorAll(`[data-caption="${id}"]`)) label.replaceChildren(captionNode(caption));
      if (id === "title") document.title = caption;
    }
  }
  document.addEventListener("click", closeMenus);
}

function shortcutOf(event) {
  const key = event.key.length === 1 ? event.key.toUpperCase() : event.key === "Delete" ? "Del" : event.key;
  return (event.ctrlKey ? "Ctrl+" : "") + (event.shiftKey ? "Shift+" : "") + key;
}

let lineColours = [];
let selectedLine = -1;

function paintLine(div, selected) {
  const colours = lineColours[selected ? 1 : 0];
  div.style.background = colours[0] || "";
  div.querySelectorAll("span").forEach((span, k) => { span.style.color = colours[k + 1]; });
}

function lineNode(line, index) {
  const [text, places] = line.split("\x1f");
  const numbers = places.split(",").map(Number);
  const div = document.createElement("div");
  div.dataset.line = text;
  div.setAttribute("role", "option");
  for (let k = 0; k < 4; ++k) {
    const span = document.createElement("span");
    span.textContent = text.substr(numbers[2 * k], numbers[2 * k + 1]);
    div.append(span);
  }
  div.addEventListener("click", () => core.selectLine(index));
  paintLine(div, false);
  return div;
}

// The page object the core's view calls (web/src/web_view.cpp, web_dialogs.cpp).
const page = {
  setText(part, text) {
    if (part === "title") document.title = text;
    else element(part).textContent = text;
  },
  setList(joined, firstNew) {
    const list = element("list");
    if (firstNew === 0) { list.replaceChildren(); selectedLine = -1; }
    if (!joined) return;
    const nodes = joined.split("\n").map((line, k) => lineNode(line, firstNew + k));
    list.append(...nodes);
  },
  selectLine(index) {
    const lines = element("list").children;
    if (lines[selectedLine]) { paintLine(lines[selectedLine], false); lines[selectedLine].removeAttribute("aria-selected"); }
    selectedLine = index;
    if (lines[index]) {
      paintLine(lines[index], true);
      lines[index].setAttribute("aria-selected", "true");
      lines[index].scrollIntoView({ block: "nearest" });
    }
  },
  setMipMaps(lines, selected) {
    const chooser = element("mipmap");
    chooser.replaceChildren(...lines.map((line) => new Option(line)));
    chooser.selectedIndex = selected;
  },
  setChecked(what, checked) {
    const item = element("menu-" + what);
    if (item) item.setAttribute("aria-checked", String(checked));
    if (what === "stretch") element("display").classList.toggle("stretch", checked);
  },
  setEnabled(what, enabled) {
    const control = element(what === "undo" ? "menu-undo" : what);
    if (control) control.disabled = !enabled;
  },
  showPicture(rgba, width, height) {
    const canvas = element("picture");
    canvas.width = width;
    canvas.height = height;
    if (width > 0) canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
  },
  message(kind, text) {
    element("messageText").textContent = text;
    element("messageBox").dataset.kind = kind;
    const box = element("messageBox");
    if (!box.open) box.showModal();
  },
  // A question the core put: "open" opens the file chooser (for a dictionary or an image);
  // "save" and "member" show the ask box. The answer goes back to the core.
  ask(question, choices, name, selected) {
    if (question === "open") { element("chooser").click(); return; }
    const saving = question === "save";
    element("askQuestion").textContent = saving ? "Save As" : name;
    element("askName").hidden = !saving;
    element("askName").value = saving ? name : "";
    element("askChoices").replaceChildren(...choices.map((line) => new Option(line)));
    element("askChoices").selectedIndex = Math.max(0, selected - (saving ? 1 : 0));
    element("askBox").dataset.question = question;
    element("askBox").showModal();
  },
  download(name, bytes) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes]));
    link.download = name.split("/").pop();
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  },
};

function answerAsk() {
  const box = element("askBox");
  if (box.returnValue !== "ok") return;
  const index = element("askChoices").selectedIndex;
  if (box.dataset.question === "save") core.answerSave(element("askName").value, index + 1);
  else core.answerMember(index);
}

// A file the user chose or dropped goes into the module's memory; the core opens it there.
let fileCount = 0;
async function openBlob(blob, name) {
  const bytes = new Uint8Array(await blob.arrayBuffer());
  const folder = "/files/" + ++fileCount;
  core.FS.mkdirTree(folder);
  const path = folder + "/" + name.replace(/[\/\\]/g, "_");
  core.FS.writeFile(path, bytes);
  return path;
}

async function openFromAddress() {
  const wanted = new URLSearchParams(location.search).get("open");
  if (!wanted) return [];
  const url = new URL(wanted, location.href);
  if (url.origin !== location.origin) return [];
  const response = await fetch(url);
  if (!response.ok) return [];
  return [await openBlob(await response.blob(), decodeURIComponent(url.pathname.split("/").pop()) || "file.txd")];
}

function wireControls() {
  element("chooser").addEventListener("change", async (event) => {
    const file = event.target.files[0];
    event.target.value = "";
    if (file) core.answerOpen(await openBlob(file, file.name));
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", async (event) => {
    event.preventDefault();
    const file = event.dataTransfer.files[0];
    if (file) core.openFile(await openBlob(file, file.name));
  });
  element("alpha").addEventListener("click", (event) => core.checkAlpha(event.target.checked));
  element("mipmap").addEventListener("change", (event) => core.selectMipMap(event.target.selectedIndex));
  element("askBox").addEventListener("close", answerAsk);
  element("list").addEventListener("keydown", (event) => {
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    const count = element("list").children.length;
    if (!step || count === 0) return;
    event.preventDefault();
    core.selectLine(Math.min(count - 1, Math.max(0, selectedLine + step)));
  });
  document.addEventListener("keydown", (event) => {
    const command = shortcuts.get(shortcutOf(event));
    if (!command || document.querySelector("dialog[open]")) return;
    event.preventDefault();
    core.menu(command);
  });
}

async function startPage() {
  core = await QuorbelModule({ page });
  buildWindow(core.pageTexts());
  lineColours = core.listColours().split("\n").map((line) => line.split("|"));
  wireControls();
  const separator = (1.5).toLocaleString().replace(/\d/g, "") || ".";
  const startArguments = new core.StringList();
  for (const path of await openFromAddress()) startArguments.push_back(path);
  core.start(separator, startArguments);
  startArguments.delete();
  document.body.dataset.ready = "true";
}

startPage();
