// The page in headless Chromium against the command-line tool: the same dictionary gives
// the same title, list and pixels, and a damaged file the same message.
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { copyFileSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import {
  canvasPixels, chooseFile, downloadInto, fileIn, launch, listLines, messageText, openPage, runMenu,
} from "./support/browser.mjs";
import { archiveOf, decodedLevel, extracted, listJson } from "./support/cli.mjs";
import { serve } from "./support/static_server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, "../..");
const site = process.env.QUORBEL_SITE ?? path.join(repo, "build-web/site");
const files = mkdtempSync(path.join(tmpdir(), "quorbel-web-"));
const demo = path.join(files, "demo.txd");
copyFileSync(path.join(repo, "samples/demo.txd"), demo);
// A dictionary cut short inside its first texture, and a text named .txd.
writeFileSync(path.join(files, "cut.txd"), readFileSync(demo).subarray(0, 3000));
writeFileSync(path.join(files, "text.txd"), "hello, this is no dictionary");

let server;
let browser;
before(async () => {
  server = await serve(site, files);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const expectedTitle = (name, count) => `Quorbel 1.2 - ${name} - ${count} texture(s)`;

async function openedDemo() {
  const page = await openPage(browser, `${server.url}/?open=/files/demo.txd`);
  await page.waitForSelector("#list > div");
  return page;
}

describe("opening", () => {
  test("?open= shows the title and the list lines the tool lists", async () => {
    const listed = listJson(demo);
    const page = await openedDemo();
    assert.equal(await page.title(), expectedTitle("demo.txd", listed.count));
    assert.deepEqual(await listLines(page), listed.textures.map((texture) => texture.ListText));
    assert.deepEqual(page.pageErrors, []);
  });

  test("a file dropped on the page opens", async () => {
    const page = await openPage(browser, server.url);
    await page.evaluate(async (url) => {
      const bytes = await (await fetch(url)).arrayBuffer();
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], "dropped.txd"));
      document.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, "/files/demo.txd");
    await page.waitForFunction(() => document.title.includes("dropped.txd"));
    assert.equal(await page.title(), expectedTitle("dropped.txd", listJson(demo).count));
    assert.equal((await listLines(page)).length, listJson(demo).textures.length);
  });
});

test("an archive asks for one of its dictionaries and opens the one chosen", async () => {
  const second = path.join(files, "formats.txd");
  copyFileSync(path.join(repo, "samples/formats.txd"), second);
  const archive = archiveOf(path.join(files, "two.img"), [demo, second]);
  const listed = listJson(`${archive}/formats.txd`);
  const page = await openPage(browser, server.url);
  await chooseFile(page, archive);
  await page.waitForSelector("#askBox[open]");
  assert.deepEqual(await page.$$eval("#askChoices option", (lines) => lines.map((line) => line.textContent)),
    ["demo.txd", "formats.txd"]);
  await page.$eval("#askChoices", (chooser) => { chooser.selectedIndex = 1; });
  await page.click("#askOk");
  await page.waitForFunction(() => document.title.includes("formats.txd"));
  assert.equal(await page.title(), expectedTitle("two.img/formats.txd", listed.count));
  assert.deepEqual(await listLines(page), listed.textures.map((texture) => texture.ListText));
});

test("the arrow keys move the selection and the details follow", async () => {
  const listed = listJson(demo);
  const page = await openedDemo();
  await page.focus("#list");
  for (const key of ["ArrowDown", "ArrowDown", "ArrowDown", "ArrowUp"]) await page.keyboard.press(key);
  assert.equal(await page.$eval("#list > div[aria-selected]", (line) => line.dataset.line), listed.textures[2].ListText);
  assert.equal(await page.$eval("#name", (label) => label.textContent), listed.textures[2].Name);
});

describe("the picture", () => {
  // Colour view: the canvas holds the tool's colours, opaque; alpha view: the grey of the
  // tool's alpha.
  const cases = [
    { texture: 0, level: 0, alpha: false },
    { texture: 2, level: 1, alpha: false },
    { texture: 3, level: 0, alpha: true },
  ];
  for (const { texture, level, alpha } of cases) {
    test(`texture ${texture} level ${level}${alpha ? " as alpha" : ""} equals the tool's decode`, async () => {
      const expected = decodedLevel(demo, texture, level, path.join(files, `level-${texture}-${level}.tga`));
      const page = await openedDemo();
      await page.click(`#list > div:nth-child(${texture + 1})`);
      assert.equal(await page.$eval("#list > div[aria-selected]", (line) => line.dataset.line),
        listJson(demo).textures[texture].ListText);
      if (level > 0) await page.select("#mipmap", await page.$eval("#mipmap", (chooser, k) => chooser.options[k].value, level));
      if (alpha) await page.click("#alpha");
      const shown = await canvasPixels(page);
      assert.deepEqual([shown.width, shown.height], [expected.width, expected.height]);
      const want = [];
      for (let at = 0; at < expected.rgba.length; at += 4) {
        const [r, g, b, a] = expected.rgba.subarray(at, at + 4);
        want.push(...(alpha ? [a, a, a, 255] : [r, g, b, 255]));
      }
      assert.ok(shown.rgba.length === want.length && shown.rgba.every((value, k) => value === want[k]),
        "the canvas differs from the tool's level");
    });
  }
});

describe("bad files", () => {
  const cases = [
    { file: "cut.txd", message: (listed) => listed.failure, lines: (listed) => listed.textures.length },
    { file: "text.txd", message: (listed) => listed.error, lines: () => 0 },
  ];
  for (const { file, message, lines } of cases) {
    test(`${file} gives the tool's message and the page opens the next file`, async () => {
      const listed = listJson(path.join(files, file));
      const page = await openPage(browser, server.url);
      await chooseFile(page, path.join(files, file));
      await page.waitForSelector("#messageBox[open]");
      assert.equal(await messageText(page), message(listed));
      assert.equal((await listLines(page)).length, lines(listed));
      await page.click("#messageBox button");
      await chooseFile(page, demo);
      await page.waitForFunction(() => document.title.includes("demo.txd"));
      assert.equal((await listLines(page)).length, listJson(demo).textures.length);
      assert.deepEqual(page.pageErrors, []);
    });
  }
});

describe("Extract > Actual Image", () => {
  // The save box's types are the native windows' (1 BMP, 3 Targa); the file downloaded is
  // the one quorbel-cli extract writes for the same texture.
  const cases = [
    { type: 1, format: "bmp" },
    { type: 3, format: "tga" },
  ];
  for (const { type, format } of cases) {
    test(`downloads the shown texture as ${format}, byte for byte the tool's`, async () => {
      const downloads = mkdtempSync(path.join(files, "downloads-"));
      await downloadInto(browser, downloads);
      const page = await openedDemo();
      await runMenu(page, "saveImage");
      await page.waitForSelector("#askBox[open]");
      assert.equal(await page.$eval("#askName", (input) => input.value), "brickwall");
      await page.$eval("#askChoices", (chooser, index) => { chooser.selectedIndex = index; }, type - 1);
      await page.click("#askOk");
      const saved = readFileSync(await fileIn(downloads, `brickwall.${format}`));
      const expected = readFileSync(extracted(demo, format, path.join(downloads, "tool"), "brickwall"));
      assert.ok(saved.equals(expected), `the page's brickwall.${format} differs from the tool's`);
    });
  }
});
