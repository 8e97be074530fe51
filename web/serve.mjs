// Serves the site folder on 127.0.0.1 (only): node web/serve.mjs SITE [PORT]; port 0
// takes a free one. Prints the address when it listens.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";

const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
                ".css": "text/css", ".wasm": "application/wasm", ".ttf": "font/ttf", ".png": "image/png",
                ".svg": "image/svg+xml" };

export function serve(site, port = 0) {
  const root = resolve(site);
  const server = createServer(async (request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    } catch {
      response.writeHead(400).end("bad address");
      return;
    }
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    // Nothing outside the site folder is served.
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream",
                                "Cache-Control": "no-cache" });
      response.end(body);
    } catch {
      response.writeHead(404).end("not found");
    }
  });
  return new Promise((done) => server.listen(port, "127.0.0.1", () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const site = process.argv[2] || "build-web/site";
  const server = await serve(site, Number(process.argv[3] || 8000));
  console.log(`KORVEX is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C ends)`);
}
