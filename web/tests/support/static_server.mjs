// A small static file server on a free loopback port: the site, and the test's own files
// under /files/. Nothing else is served.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import path from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm" };

function within(root, urlPath) {
  const file = path.join(root, decodeURIComponent(urlPath));
  return file.startsWith(root + path.sep) || file === root ? file : null;
}

export async function serve(siteDir, filesDir) {
  const server = createServer(async (request, response) => {
    const urlPath = new URL(request.url, "http://localhost").pathname;
    const file = urlPath.startsWith("/files/")
      ? within(filesDir, urlPath.slice("/files".length))
      : within(siteDir, urlPath === "/" ? "/index.html" : urlPath);
    try {
      if (!file) throw new Error("outside");
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": types[path.extname(file)] ?? "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, close: () => new Promise((r) => server.close(r)) };
}
