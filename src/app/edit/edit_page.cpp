/*
 * Holds the editor's whole page, with its style and script, as one string constant. The script
 * first asks /api/state for the files, the lists and the starting choices, builds a text field for
 * each file, and then asks for the first preview. Edits reach update through schedule, where
 * state.busy and state.pending decide whether a drawing starts or waits. state.versions remembers
 * the file versions last loaded or saved and goes along with each save; an answer of 409 shows the
 * disk's text beside the page's, to be overwritten or taken over.
 */
#include "app/edit/edit_page.h"

namespace {

// The page holds no secret of its own: the token comes from its address and
// goes back with every request in a header.
constexpr std::string_view kPage = R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>cassfold edit</title>
<style>
body { font-family: sans-serif; margin: 0; background: #f4f2ee; color: #222; }
header { display: flex; flex-wrap: wrap; gap: .5em 1em; align-items: center; padding: .5em 1em; background: #2c3e50; color: #fff; }
header h1 { font-size: 1.1em; margin: 0; }
main { display: flex; flex-wrap: wrap; gap: 1em; padding: 1em; }
#sides { flex: 1 1 22em; display: flex; flex-direction: column; gap: .8em; min-width: 0; }
#sides label { font-weight: bold; }
textarea { width: 100%; box-sizing: border-box; min-height: 14em; font-family: monospace; font-size: 14px; }
#view { flex: 1 1 28em; min-width: 0; }
#preview { background: #fff; border: 1px solid #bbb; padding: .5em; min-height: 10em; }
#preview img, #label img { max-width: 100%; height: auto; display: block; }
#label { background: #fff; border: 1px solid #bbb; padding: .5em; }
h2 { font-size: 1em; }
#controls { display: flex; flex-wrap: wrap; gap: .5em 1em; margin: .5em 0; align-items: end; }
#controls label { display: flex; flex-direction: column; font-size: .9em; }
button { font-size: 1em; padding: .3em .8em; }
select, input { max-width: 100%; box-sizing: border-box; }
label { max-width: 100%; }
#import-box input { width: 100%; }
button:focus, select:focus, input:focus, textarea:focus { outline: 3px solid #e67e22; }
#fit { font-family: monospace; white-space: pre-wrap; }
.over { color: #b00; }
#warnings li, #status.bad { color: #8a4b00; }
#conflict { display: none; border: 2px solid #b00; background: #fff0f0; padding: .5em; }
#conflict pre { white-space: pre-wrap; max-height: 15em; overflow: auto; background: #fff; border: 1px solid #ccc; }
[hidden] { display: none !important; }
#drop { border: 2px dashed #888; padding: .5em; text-align: center; }
@media (max-width: 40em) { main { padding: .3em; } }
</style>
</head>
<body>
<header>
  <h1>cassfold edit</h1>
  <button id="save" type="button" accesskey="s">Save</button>
  <button id="pdf" type="button">Download PDF</button>
  <button id="png" type="button">Download PNG</button>
  <label id="queue-label">Print queue <input id="queue" type="text" placeholder="default" size="12"></label>
  <button id="print" type="button">Print</button>
  <button id="quit" type="button">Quit</button>
  <span id="status" role="status" aria-live="polite"></span>
</header>
<main>
  <section id="sides" aria-label="Side files"></section>
  <section id="view" aria-label="Card">
    <div id="controls">
      <label>Card style <select id="style"></select></label>
      <label>Sheet <select id="sheet"></select></label>
      <label>Font <input id="font" type="text" placeholder="DejaVu Sans" size="14"></label>
      <label>Tape <select id="tape"></select></label>
      <label id="minutes-label" hidden>Minutes (C&lt;N&gt;) <input id="minutes" type="number" step="2" size="5"></label>
    </div>
    <p id="fit" aria-live="polite"></p>
    <div id="conflict" role="alert">
      <p id="conflict-text"></p>
      <div id="conflict-files"></div>
      <button id="overwrite" type="button">Save mine over it</button>
      <button id="reload" type="button">Take the file on disk</button>
    </div>
    <div id="preview" aria-label="Card preview"></div>
    <ul id="warnings" aria-label="Warnings"></ul>
    <h2>The dot-matrix label</h2>
    <div id="label" aria-label="Label preview"></div>
    <ul id="label-notes" aria-label="Label notes"></ul>
    <div id="import-box"><label>Import a playlist, CUE sheet or folder <input id="source" type="text" size="30" placeholder="/home/me/Music/mix.m3u8"></label>
      <button id="import" type="button">Import</button>
      <ul id="import-notes" aria-label="What the importer said"></ul></div>
    <div id="drop"><label>Cover picture (PNG, JPEG, WebP): <input id="cover" type="file" accept="image/png,image/jpeg,image/webp"></label> or drop one here</div>
  </section>
</main>
<script>
"use strict";
const token = new URLSearchParams(location.search).get("token") || "";
const state = { files: [], versions: [], busy: false, pending: false, keyAt: null, sequence: 0, url: "" };
const $ = (id) => document.getElementById(id);

function call(path, body, type) {
  const headers = { "X-Cassfold-Token": token };
  if (type) headers["Content-Type"] = type;
  return fetch(path, { method: body === undefined ? "GET" : "POST", headers, body });
}

function say(text, bad) {
  $("status").textContent = text;
  $("status").className = bad ? "bad" : "";
}

function texts() { return state.files.map((_, i) => $("side" + i).value); }

function choices() {
  const tape = $("tape").value === "other" ? "C" + $("minutes").value : $("tape").value;
  return { style: $("style").value, sheet: $("sheet").value, font: $("font").value, tape };
}

function request() {
  const t = texts();
  return JSON.stringify(Object.assign({ texts: t.length > 1 ? t : [t[0], ""] }, choices()));
}

async function update() {
  const sequence = ++state.sequence;
  const keyAt = state.keyAt;
  state.keyAt = null;
  let answer;
  try {
    const response = await call("/api/preview", request(), "application/json");
    answer = await response.json();
  } catch (error) {
    say("the editor does not answer: " + error, true);
    return;
  }
  $("fit").textContent = answer.fit || "";
  $("fit").className = /over/.test(answer.fit || "") ? "over" : "";
  const list = $("warnings");
  list.replaceChildren();
  for (const line of (answer.overruns || []).concat(answer.warnings || [])) {
    const item = document.createElement("li");
    item.textContent = line;
    list.append(item);
  }
  if (answer.error) {
    const item = document.createElement("li");
    item.textContent = answer.error;
    list.append(item);
    return;
  }
  const url = URL.createObjectURL(new Blob([answer.svg], { type: "image/svg+xml" }));
  const image = new Image();
  image.alt = "The card as it prints";
  await new Promise((done) => {
    image.onload = image.onerror = done;
    image.src = url;
  });
  $("preview").replaceChildren(image);
  const notes = $("label-notes");
  notes.replaceChildren();
  for (const line of answer.labelNotes || []) {
    const item = document.createElement("li");
    item.textContent = line;
    notes.append(item);
  }
  if (answer.label) {
    const label = new Image();
    label.alt = "The label as the dot-matrix printer prints it";
    if (state.labelUrl) URL.revokeObjectURL(state.labelUrl);
    state.labelUrl = URL.createObjectURL(new Blob([answer.label], { type: "image/svg+xml" }));
    label.src = state.labelUrl;
    $("label").replaceChildren(label);
  }
  if (state.url) URL.revokeObjectURL(state.url);
  state.url = url;
  // From the first keystroke it shows to the card on the page, for the benchmark.
  if (keyAt !== null) document.body.dataset.previewMs = (performance.now() - keyAt).toFixed(1);
  document.body.dataset.previews = String(sequence);
}

function showMinutes() {
  $("minutes-label").hidden = $("tape").value !== "other";
}

// One drawing at a time: a keystroke while one is drawn waits for it, and
// every keystroke that waited is drawn together, at once after it.
function schedule() {
  showMinutes();
  if (state.keyAt === null) state.keyAt = performance.now();
  if (state.busy) { state.pending = true; return; }
  state.busy = true;
  update().finally(() => {
    state.busy = false;
    if (state.pending) { state.pending = false; schedule(); }
  });
}

function option(select, value, text) {
  const item = document.createElement("option");
  item.value = value;
  item.textContent = text || value;
  select.append(item);
}

async function load() {
  const response = await call("/api/state");
  const answer = await response.json();
  if (!response.ok) { say(answer.error, true); return; }
  state.files = answer.files;
  state.versions = answer.files.map((f) => f.version);
  const sides = $("sides");
  answer.files.forEach((file, i) => {
    const label = document.createElement("label");
    label.htmlFor = "side" + i;
    label.textContent = (i === 0 ? "Side A" : "Side B") + " (" + file.name + ")";
    const area = document.createElement("textarea");
    area.id = "side" + i;
    area.spellcheck = false;
    area.value = file.text;
    area.addEventListener("input", schedule);
    sides.append(label, area);
  });
  const lists = answer.lists;
  for (const style of lists.styles) option($("style"), style.name, style.name + " (" + style.description + ")");
  for (const sheet of lists.sheets) option($("sheet"), sheet);
  for (const tape of lists.tapes) option($("tape"), tape);
  option($("tape"), "other", "C<N>");
  $("minutes").min = lists.tapeRange[0];
  $("minutes").max = lists.tapeRange[1];
  $("minutes").step = lists.tapeRange[2];
  const start = answer.choices;
  $("style").value = start.style;
  $("sheet").value = start.sheet;
  $("font").value = start.font;
  if (lists.tapes.includes(start.tape)) {
    $("tape").value = start.tape;
  } else {
    $("tape").value = "other";
    $("minutes").value = start.tape.slice(1);
  }
  showMinutes();
  for (const id of ["style", "sheet", "tape", "minutes", "font"]) $(id).addEventListener("input", schedule);
  schedule();
}

function showConflicts(answer) {
  $("conflict-text").textContent = answer.error;
  const box = $("conflict-files");
  box.replaceChildren();
  for (const c of answer.conflicts) {
    for (const [title, text] of [[c.name + " on disk", c.onDisk], [c.name + " here", c.yours]]) {
      const heading = document.createElement("h3");
      heading.textContent = title;
      const pre = document.createElement("pre");
      pre.textContent = text;
      box.append(heading, pre);
    }
  }
  $("conflict").style.display = "block";
}

async function save(versions) {
  const response = await call("/api/save", JSON.stringify({ texts: texts(), versions }), "application/json");
  const answer = await response.json();
  if (response.status === 409) { say("not saved: a file changed on disk", true); showConflicts(answer); return; }
  if (!response.ok) { say("not saved: " + answer.error, true); return; }
  state.versions = answer.versions;
  $("conflict").style.display = "none";
  say("saved " + state.files.map((f) => f.name).join(" and "));
}

async function sideOnDisk(place) {
  const response = await call("/api/side?place=" + place);
  return response.json();
}

async function download(format) {
  const response = await call("/api/document?format=" + format, request(), "application/json");
  if (!response.ok) { say("no " + format + ": " + (await response.json()).error, true); return; }
  const url = URL.createObjectURL(await response.blob());
  const link = document.createElement("a");
  link.href = url;
  link.download = "card." + format;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
  say("card." + format + " downloaded");
}

async function sendCover(file) {
  if (!file) return;
  const response = await call("/api/cover", file, file.type);
  const answer = await response.json();
  if (!response.ok) { say("no cover: " + answer.error, true); return; }
  const area = $("side0");
  const lines = area.value.split("\n").filter((line) => !/^\/cover( |$)/i.test(line));
  lines.splice(Math.min(1, lines.length), 0, "/cover " + answer.name);
  area.value = lines.join("\n");
  say("cover saved as " + answer.name);
  schedule();
}

$("save").addEventListener("click", () => save(state.versions));
$("overwrite").addEventListener("click", async () => {
  const disk = await Promise.all(state.files.map((_, i) => sideOnDisk(i)));
  save(disk.map((d) => d.version));
});
$("reload").addEventListener("click", async () => {
  const disk = await Promise.all(state.files.map((_, i) => sideOnDisk(i)));
  disk.forEach((d, i) => { $("side" + i).value = d.text; });
  state.versions = disk.map((d) => d.version);
  $("conflict").style.display = "none";
  say("loaded from disk");
  schedule();
});
$("print").addEventListener("click", async () => {
  const body = JSON.parse(request());
  body.queue = $("queue").value;
  const response = await call("/api/print", JSON.stringify(body), "application/json");
  const answer = await response.json();
  if (!response.ok) { say(answer.error, true); return; }
  say("card sent to " + answer.queue + " at its true size");
});
$("import").addEventListener("click", async () => {
  const body = Object.assign({ source: $("source").value }, choices());
  const response = await call("/api/import", JSON.stringify(body), "application/json");
  const answer = await response.json();
  if (!response.ok) { say("not imported: " + answer.error, true); return; }
  if (state.files.length > 1) {
    $("side0").value = answer.texts[0];
    $("side1").value = answer.texts[1];
  } else {
    $("side0").value = answer.texts[0] + "/sideb\n" + answer.texts[1];
  }
  say("imported " + $("source").value + "; Save writes it");
  const list = $("import-notes");
  list.replaceChildren();
  for (const line of answer.warnings || []) {
    const item = document.createElement("li");
    item.textContent = line;
    list.append(item);
  }
  schedule();
});
$("pdf").addEventListener("click", () => download("pdf"));
$("png").addEventListener("click", () => download("png"));
$("quit").addEventListener("click", async () => {
  await call("/api/quit", "{}", "application/json");
  say("cassfold edit has ended; this page can be closed");
  for (const control of document.querySelectorAll("button, textarea, select, input")) control.disabled = true;
});
$("cover").addEventListener("change", () => sendCover($("cover").files[0]));
$("drop").addEventListener("dragover", (event) => event.preventDefault());
$("drop").addEventListener("drop", (event) => { event.preventDefault(); sendCover(event.dataTransfer.files[0]); });
load();
</script>
</body>
</html>
)PAGE";

}  // namespace

// The view points at a constant in static storage, so it stays valid for the whole run and needs
// no copy. The script depends on the field names in the server's answers, such as fit, overruns,
// svg and label, so a rename must be made on both sides. With a single file the page sends an
// empty second text, and an import joins its two texts with a "/sideb" line. A new cover goes in
// as the second line: "Mix", "Song" becomes "Mix", "/cover NAME", "Song", after older cover lines
// are taken out.
std::string_view editPage() { return kPage; }
