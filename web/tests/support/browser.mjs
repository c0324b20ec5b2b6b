// Headless Chromium (Debian's, never a downloaded one) on the served page.
import { existsSync } from "node:fs";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import puppeteer from "puppeteer-core";

export async function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"],
  });
}

// A page opened at url once the core has started.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  await page.goto(url);
  await page.waitForSelector("body[data-ready]", { timeout: 30000 });
  page.pageErrors = errors;
  return page;
}

export const listLines = (page) => page.$$eval("#list > div", (lines) => lines.map((line) => line.dataset.line));
export const messageText = (page) =>
  page.$eval("#messageBox", (box) => (box.open ? document.getElementById("messageText").textContent : null));

export async function canvasPixels(page) {
  return page.$eval("#picture", (canvas) => {
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, rgba: Array.from(data) };
  });
}

// Opens the file through File > Open and the browser's file chooser.
export async function chooseFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), runMenu(page, "open")]);
  await chooser.accept([file]);
}

// Downloads go to folder; fileIn waits (a bounded while) for one to arrive there whole.
export async function downloadInto(browser, folder) {
  const session = await browser.target().createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
}

export async function fileIn(folder, name) {
  const file = path.join(folder, name);
  for (let tries = 0; tries < 100 && !existsSync(file); ++tries) await sleep(100);
  if (!existsSync(file)) throw new Error(`${name} was not downloaded`);
  return file;
}

// Runs a command of the menu bar as a user does: the menu first, then its item.
export async function runMenu(page, item) {
  const menu = await page.$eval(`#menu-${item}`, (button) => [...document.querySelectorAll("#menubar .menu")]
    .findIndex((menu) => menu.contains(button)));
  await page.click(`#menubar .menu:nth-child(${menu + 1}) > button`);
  await page.click(`#menu-${item}`);
}
