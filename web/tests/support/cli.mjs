// The command-line tool's answers, which the page must match.
import { execFileSync, spawnSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";

const cli = process.env.QUORBEL_CLI;
if (!cli) throw new Error("QUORBEL_CLI must name quorbel-cli (scripts/web test sets it)");

export function listJson(file) {
  return JSON.parse(spawnSync(cli, ["list", "--json", file], { encoding: "utf8" }).stdout);
}

// Level LEVEL of texture INDEX as { width, height, rgba }, from the tool's 32-bit Targa.
export function decodedLevel(file, index, level, outFile) {
  execFileSync(cli, ["level", file, String(index), String(level), outFile]);
  const bytes = readFileSync(outFile);
  const idLength = bytes[0];
  if (bytes[2] !== 2 || bytes[16] !== 32) throw new Error("not an uncompressed 32-bit Targa");
  const width = bytes.readUInt16LE(12);
  const height = bytes.readUInt16LE(14);
  const topDown = (bytes[17] & 0x20) !== 0;
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const row = 18 + idLength + (topDown ? y : height - 1 - y) * width * 4;
    for (let x = 0; x < width; ++x) {
      const at = row + x * 4;
      rgba.set([bytes[at + 2], bytes[at + 1], bytes[at], bytes[at + 3]], (y * width + x) * 4);
    }
  }
  return { width, height, rgba };
}

// The file quorbel-cli extract writes for texture name in format, in folder.
export function extracted(file, format, folder, name) {
  execFileSync(cli, ["extract", "--format", format, file, folder]);
  return `${folder}/${name}.${format}`;
}

// A version 2 archive at archive holding the files named, made by quorbel-cli img.
export function archiveOf(archive, members) {
  const empty = `${archive}.empty.img`;
  writeFileSync(empty, Buffer.from("VER2\0\0\0\0", "latin1"));
  execFileSync(cli, ["img", empty, "-o", archive, ...members.flatMap((member) => ["--add", member])]);
  return archive;
}
