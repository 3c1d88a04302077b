#!/usr/bin/env python3
"""Writes the browser build's deployable folder: only what a static host serves.

Every file but the page (index.html), the service worker (sw.js) and the deployment's
settings.json gets its content's hash in its name, so a host may let browsers keep it for
good; the page, the worker and the manifest are rewritten to the hashed names. Each file has a
Brotli (.br) and a gzip (.gz) copy beside it, for hosts that hand out precompressed files. The
page's texts (messages.json), its drawing buffer's cap (display.json) and the title screen's
colours (content/) are written into the page, so the loading screen shows in the game's look
from its first paint.

Usage: deploy.py BUILD_FOLDER PAGE_FOLDER CONTENT_FOLDER ICON_SVG FONT OUT_FOLDER
(BUILD_FOLDER holds velmora.js, .wasm, .data and .worker.js as the linker wrote them).
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# What the game's linker writes, and the page's own files, each hashed.
GAME_FILES = ["velmora.js", "velmora.worker.js", "velmora.wasm", "velmora.data"]
# The sizes of the installable page's icons.
ICON_SIZES = [192, 512]
APPLE_TOUCH_SIZE = 180
# A maskable icon keeps its picture inside the middle 80 % (the rest may be cut to a shape).
MASKABLE_SHARE = 0.8


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed_name(name, data):
    stem, dot, extension = name.partition(".")
    return f"{stem}.{digest(data)}.{extension}" if dot else f"{name}.{digest(data)}"


def css_colour(rgb):
    return "#" + "".join(f"{round(max(0.0, min(1.0, c)) * 255):02x}" for c in rgb[:3])


def render_icons(svg_path, background, scratch):
    """The icons as PNG bytes by their names, rendered from the game's SVG icon."""
    def render(source, size):
        out = os.path.join(scratch, f"icon-{size}.png")
        subprocess.run(["rsvg-convert", f"--width={size}", f"--height={size}", f"--output={out}", source], check=True)
        with open(out, "rb") as file:
            return file.read()

    with open(svg_path) as file:
        svg = re.sub(r"<\?xml[^>]*\?>", "", file.read())
    icons = {f"icon-{size}.png": render(svg_path, size) for size in ICON_SIZES}
    icons["apple-touch-icon.png"] = render(svg_path, APPLE_TOUCH_SIZE)
    # The maskable icon: the picture shrunk to the safe middle, on the sky's colour.
    inset = 256 * (1 - MASKABLE_SHARE) / 2
    tag = re.search(r"<svg\b[^>]*>", svg).group(0)
    sized = re.sub(r'\s(width|height)="[^"]*"', "", tag).replace(
        "<svg", f'<svg x="{inset}" y="{inset}" width="{256 * MASKABLE_SHARE}" height="{256 * MASKABLE_SHARE}"', 1)
    inner = svg.replace(tag, sized, 1)
    maskable = os.path.join(scratch, "maskable.svg")
    with open(maskable, "w") as file:
        file.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">'
                   f'<rect width="256" height="256" fill="{background}"/>{inner}</svg>')
    icons["icon-maskable-512.png"] = render(maskable, 512)
    with open(svg_path, "rb") as file:
        icons["icon.svg"] = file.read()
    return icons


def rewrite(text, names):
    """text with every quoted or url()-given reference to a hashed file renamed."""
    for plain, hashed in names.items():
        text = re.sub(r'(["\'(])' + re.escape(plain) + r'(["\')])', lambda m: m.group(1) + hashed + m.group(2), text)
    return text


def compress(path):
    subprocess.run(["brotli", "--force", "--keep", "--best", path], check=True)
    with open(path, "rb") as source, open(path + ".gz", "wb") as target:
        subprocess.run(["gzip", "--best", "--no-name", "--stdout"], stdin=source, stdout=target, check=True)


def main():
    if len(sys.argv) != 7:
        print(__doc__, file=sys.stderr)
        return 2
    build, page, content, icon_svg, font, out = sys.argv[1:]
    with open(os.path.join(content, "home.json")) as file:
        home = json.load(file)
    with open(os.path.join(content, "screens.json")) as file:
        palette = json.load(file)["palette"]
    with open(os.path.join(page, "messages.json")) as file:
        messages = json.load(file)
    with open(os.path.join(page, "display.json")) as file:
        display = json.load(file)
    top, bottom = css_colour(home["backgroundTopColor"]), css_colour(home["backgroundBottomColor"])

    files = {}  # name in the folder -> bytes
    names = {}  # plain name -> hashed name
    sizes = {}

    def add(name, data):
        hashed = hashed_name(name, data)
        names[name], files[hashed], sizes[name] = hashed, data, len(data)

    for name in GAME_FILES:
        with open(os.path.join(build, name), "rb") as file:
            add(name, file.read())
    with open(font, "rb") as file:
        add(os.path.basename(font), file.read())
    with tempfile.TemporaryDirectory() as scratch:
        for name, data in render_icons(icon_svg, top, scratch).items():
            add(name, data)

    manifest = {
        "name": "Velmora",
        "short_name": "Velmora",
        "start_url": "./",
        "scope": "./",
        "display": "standalone",
        "orientation": "portrait",
        "theme_color": top,
        "background_color": top,
        "icons": [{"src": names[f"icon-{size}.png"], "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"}
                  for size in ICON_SIZES]
        + [{"src": names["icon-maskable-512.png"], "sizes": "512x512", "type": "image/png", "purpose": "maskable"}],
    }
    add("manifest.webmanifest", json.dumps(manifest, indent=1).encode())

    # The page's own files (another script beside page.js is taken in the same way). The style
    # sheet names the font by its file; the scripts find the game's files in the page's table.
    for name in sorted(n for n in os.listdir(page) if n.endswith((".css", ".js")) and n != "sw.js"):
        with open(os.path.join(page, name)) as file:
            text = file.read()
        add(name, (rewrite(text, names) if name.endswith(".css") else text).encode())

    build_info = {"files": names, "sizes": sizes, "maxPixelRatio": display["maxPixelRatio"]}
    look = (f":root{{--sky-top:{top};--sky-bottom:{bottom};--orange:{palette['orange']};"
            f"--teal:{palette['teal']};--white:{palette['white']};--outline:{palette['outline']};"
            f"--night:{palette['night']};--bar:{palette['barTrack']}}}")
    with open(os.path.join(page, "index.html")) as file:
        html = file.read()
    # Renamed before the build's table goes in: its keys are the plain names.
    html = (rewrite(html, names).replace("{{look}}", look).replace("{{skyTop}}", top)
            .replace("{{build}}", json.dumps(build_info, separators=(",", ":")))
            .replace("{{messages}}", json.dumps(messages, separators=(",", ":"), ensure_ascii=False)))
    files["index.html"] = html.encode()

    # The service worker keeps one version's files in a cache named by the whole build's hash.
    version = digest(b"".join(f"{n}:{digest(d)}".encode() for n, d in sorted(files.items())))
    with open(os.path.join(page, "sw.js")) as file:
        worker = file.read()
    cached = ["./"] + sorted(n for n in files if n != "index.html")
    worker = worker.replace("{{version}}", version).replace("{{files}}", json.dumps(cached))
    files["sw.js"] = worker.encode()

    # Only this build's files: a rebuild leaves nothing stale behind.
    if os.path.isdir(out):
        shutil.rmtree(out)
    os.makedirs(out)
    for name, data in files.items():
        path = os.path.join(out, name)
        with open(path, "wb") as file:
            file.write(data)
        compress(path)
    # The deployment's settings: none out of the box, every key at its default (an empty
    # object, so the page's read finds a file and logs no miss).
    with open(os.path.join(out, "settings.json"), "w") as file:
        file.write("{}\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
