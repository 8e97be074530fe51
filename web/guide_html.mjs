// The user guide for the site: docs/guide.md written as one HTML page, its pictures
// copied beside it. Only what the guide uses is read: headings, paragraphs, lists of
// "- " items, tables, indented code, pictures on their own lines, and inline code,
// bold text and links.
//   node guide_html.mjs GUIDE.md SITE_FOLDER
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join, normalize } from "node:path";

const [guide, site] = process.argv.slice(2);
if (!guide || !site) {
  console.error("usage: node guide_html.mjs GUIDE.md SITE_FOLDER");
  process.exit(2);
}

const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// Inline code first (nothing inside it is read), then pictures, links and bold text.
function inline(text) {
  return text.split(/(`[^`]*`)/).map((part, k) => {
    if (k % 2 === 1) return `<code>${escape(part.slice(1, -1))}</code>`;
    return escape(part)
      .replace(/!\[([^\]]*)\]\(([^)\s]+)\)/g, (_, alt, src) => `<img src="${picture(src)}" alt="${alt}">`)
      .replace(/\[([^\]]+)\]\(([^)\s]+)\)/g, (_, label, href) => `<a href="${href}">${label}</a>`)
      .replace(/\*\*([^*]+)\*\*/g, "<strong>$1</strong>")
      .replace(/(https?:\/\/[^\s<)]+[^\s<).,;:])/g, (url, _, offset, whole) =>
        whole.slice(Math.max(0, offset - 6), offset).includes("href=\"") || whole[offset - 1] === "\""
          ? url : `<a href="${url}">${url}</a>`);
  }).join("");
}

// A picture of the guide: copied into the site's images folder, named there.
const pictures = new Set();
function picture(src) {
  const path = normalize(src);
  if (path.startsWith("..") || path.startsWith("/")) throw new Error(`the guide's picture ${src} is outside its folder`);
  pictures.add(path);
  return path;
}

const slug = (text) => text.toLowerCase().replace(/<[^>]+>/g, "").replace(/[^a-z0-9]+/g, "-").replace(/^-|-$/g, "");

function convert(markdown) {
  const lines = markdown.replace(/\r\n/g, "\n").split("\n");
  const out = [];
  let title = "KORVEX user guide";
  for (let i = 0; i < lines.length;) {
    const line = lines[i];
    if (line.trim() === "") {
      ++i;
      continue;
    }
    const heading = /^(#{1,6})\s+(.*)$/.exec(line);
    if (heading) {
      const level = heading[1].length, text = inline(heading[2]);
      if (level === 1) title = heading[2];
      out.push(`<h${level} id="${slug(text)}">${text}</h${level}>`);
      ++i;
      continue;
    }
    if (/^( {4}|\t)/.test(line)) {
      const code = [];
      while (i < lines.length && (/^( {4}|\t)/.test(lines[i]) || lines[i].trim() === "")) code.push(lines[i++].replace(/^( {4}|\t)/, ""));
      while (code.length > 0 && code[code.length - 1].trim() === "") code.pop();
      out.push(`<pre><code>${escape(code.join("\n"))}</code></pre>`);
      continue;
    }
    if (line.startsWith("|")) {
      const rows = [];
      while (i < lines.length && lines[i].startsWith("|")) rows.push(lines[i++]);
      const cells = (row) => row.replace(/^\||\|$/g, "").split("|").map((c) => inline(c.trim()));
      const body = rows.filter((r, k) => !(k === 1 && /^\|[\s:|-]+\|?$/.test(r)));
      out.push("<table>", `<thead><tr>${cells(body[0]).map((c) => `<th>${c}</th>`).join("")}</tr></thead>`, "<tbody>");
      for (const row of body.slice(1)) out.push(`<tr>${cells(row).map((c) => `<td>${c}</td>`).join("")}</tr>`);
      out.push("</tbody>", "</table>");
      continue;
    }
    if (/^- /.test(line)) {
      out.push("<ul>");
      while (i < lines.length && /^- /.test(lines[i])) {
        const item = [lines[i++].slice(2)];
        while (i < lines.length && /^ {2}\S/.test(lines[i])) item.push(lines[i++].trim());
        out.push(`<li>${inline(item.join(" "))}</li>`);
      }
      out.push("</ul>");
      continue;
    }
    if (/^!\[[^\]]*\]\([^)]*\)\s*$/.test(line)) {
      const figures = [];
      while (i < lines.length && /^!\[[^\]]*\]\([^)]*\)\s*$/.test(lines[i])) figures.push(inline(lines[i++].trim()));
      out.push(`<p class="pictures">${figures.join("\n")}</p>`);
      continue;
    }
    // A paragraph takes its first line whatever it starts with ("#2." wrapped to the start
    // of a line is text, not a heading), so that every line is taken once.
    const paragraph = [lines[i++]];
    while (i < lines.length && lines[i].trim() !== "" && !/^(#{1,6}\s|\||- |( {4}|\t))/.test(lines[i])) paragraph.push(lines[i++]);
    out.push(`<p>${inline(paragraph.join(" "))}</p>`);
  }
  return `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escape(title)}</title>
<link rel="icon" href="favicon.svg" type="image/svg+xml">
<style>
  body { font: 16px/1.5 sans-serif; max-width: 58em; margin: 0 auto; padding: 8px 16px 48px; color: #202020; }
  h1, h2, h3 { line-height: 1.2; margin-top: 1.6em; }
  img { max-width: 100%; height: auto; border: 1px solid #c0c0c0; }
  .pictures img { margin: 0 8px 8px 0; vertical-align: top; }
  pre { background: #f2f2f2; padding: 8px 12px; overflow-x: auto; }
  code { font-family: monospace; font-size: 0.95em; }
  table { border-collapse: collapse; margin: 1em 0; display: block; overflow-x: auto; }
  th, td { border: 1px solid #c0c0c0; padding: 4px 8px; text-align: left; vertical-align: top; }
  th { background: #ececec; }
</style>
</head>
<body>
<main>
${out.join("\n")}
</main>
</body>
</html>
`;
}

const html = convert(readFileSync(guide, "utf8"));
mkdirSync(site, { recursive: true });
writeFileSync(join(site, "guide.html"), html);
for (const path of pictures) {
  mkdirSync(join(site, dirname(path)), { recursive: true });
  copyFileSync(join(dirname(guide), path), join(site, path));
}
console.log(`guide.html: ${pictures.size} pictures`);
