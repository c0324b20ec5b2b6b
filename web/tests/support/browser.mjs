// Headless Chromium (Debian's, never a downloaded one) on the served page.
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
  await page.click("#menubar .menu:first-child > button");
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click("#menu-open")]);
  await chooser.accept([file]);
}
