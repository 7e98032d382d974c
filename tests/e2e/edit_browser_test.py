#!/usr/bin/env python3
"""The editing page in a real headless Chromium, driven over WebDriver by
chromedriver: typing redraws the card and the tape fit, Save writes the typed
bytes and refuses over a file changed behind the page's back, Download PDF
holds the typed track, every control is labelled, a narrow window still
works, and Quit ends the server.

Usage: edit_browser_test.py CASSFOLD_EDIT
Exits 77 (skipped) when chromium or chromedriver is not installed."""

import base64
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

SKIP = 77
TIMEOUT = 20.0
# A tape with times: side A has 15:30 of a C60's 30:00 a side.
SIDES = {
    "side-a.txt": "Test Mix A\n/group The Testers\nOpening 4:00\nMiddle Piece 5:30\nClosing 6:00\n",
    "side-b.txt": "Test Mix B\nFlip Side 3:10\nLast One 2:50\n",
}


class Failures:
    def __init__(self):
        self.messages = []

    def check(self, ok, message):
        if not ok:
            print("FAIL: " + message, file=sys.stderr)
            self.messages.append(message)
        return ok


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, probe, timeout=TIMEOUT):
    """probe() until it gives something true; that, or an error naming what."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


class WebDriver:
    """The few WebDriver commands the test needs, over plain HTTP."""

    def __init__(self, port):
        self.base = "http://127.0.0.1:%d" % port
        self.session = None

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            raise AssertionError("WebDriver %s %s: %s" % (method, path, error.read().decode(errors="replace")))

    def ready(self):
        try:
            return self.call("GET", "/status").get("ready")
        except (OSError, AssertionError):
            return False

    def start(self, profile):
        arguments = ["--headless=new", "--disable-gpu", "--window-size=1280,1400", "--user-data-dir=" + profile,
                     "--no-first-run", "--disable-extensions", "--disable-background-networking"]
        # The sandbox cannot run as root; anyone else keeps it.
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        capabilities = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": shutil.which("chromium"), "args": arguments}}}}
        self.session = self.call("POST", "/session", capabilities)["sessionId"]

    def command(self, method, path, body=None):
        return self.call(method, "/session/%s%s" % (self.session, path), body)

    def run(self, script, *arguments):
        return self.command("POST", "/execute/sync", {"script": script, "args": list(arguments)})

    def element(self, css):
        found = self.command("POST", "/element", {"using": "css selector", "value": css})
        return next(iter(found.values()))

    def type_into(self, css, text):
        self.command("POST", "/element/%s/value" % self.element(css), {"text": text})

    def click(self, css):
        self.command("POST", "/element/%s/click" % self.element(css), {})

    def text_of(self, css):
        return self.run("const e = document.querySelector(arguments[0]); return e ? e.textContent : null;", css)

    def end(self):
        if self.session:
            try:
                self.command("DELETE", "")
            except AssertionError:
                pass


def similarity(first, second):
    """SSIM of two pictures (1 for the same), the second scaled to the first, as ffmpeg measures it."""
    run = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-i", first, "-i", second, "-lavfi",
                          "[1:v][0:v]scale2ref[b][a];[a][b]ssim", "-f", "null", "-"], capture_output=True, text=True)
    found = re.search(r"All:([0-9.]+)", run.stderr)
    if not found:
        raise AssertionError("ffmpeg could not compare %s and %s: %s" % (first, second, run.stderr[-400:]))
    return float(found.group(1))


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 1
    program = sys.argv[1]
    if not shutil.which("chromium") or not shutil.which("chromedriver"):
        print("chromium or chromedriver is not installed", file=sys.stderr)
        return SKIP
    failures = Failures()
    scratch = tempfile.mkdtemp()
    server = driver_process = None
    driver = None
    try:
        for name, text in SIDES.items():
            with open(os.path.join(scratch, name), "w", encoding="utf-8") as f:
                f.write(text)
        side_a = os.path.join(scratch, "side-a.txt")
        original = SIDES["side-a.txt"]
        os.chmod(side_a, 0o640)
        out = open(os.path.join(scratch, "out.txt"), "w+")
        server = subprocess.Popen([program, "--tape=C60", side_a, os.path.join(scratch, "side-b.txt")],
                                  stdout=out, stderr=subprocess.STDOUT)

        def printed_address():
            out.seek(0)
            for word in out.read().split():
                if word.startswith("http://127.0.0.1:"):
                    return word
            return None
        address = wait_for("the address", printed_address)

        port = free_port()
        driver_process = subprocess.Popen(["chromedriver", "--port=%d" % port], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
        driver = WebDriver(port)
        wait_for("chromedriver", driver.ready)
        driver.start(os.path.join(scratch, "profile"))
        downloads = os.path.join(scratch, "downloads")
        os.mkdir(downloads)
        driver.command("POST", "/goog/cdp/execute", {"cmd": "Browser.setDownloadBehavior",
                                                    "params": {"behavior": "allow", "downloadPath": downloads}})
        driver.command("POST", "/url", {"url": address})

        previews = lambda: int(driver.run("return document.body.dataset.previews || '0';"))
        wait_for("the first preview", lambda: previews() > 0)
        svg = "return fetch(document.querySelector('#preview img').src).then((r) => r.text());"
        first_svg = driver.run(svg)
        failures.check(first_svg.lstrip().startswith("<?xml") and "<svg" in first_svg, "the preview is no SVG")
        # The preview is the card as it prints: a screenshot of it beside the card's own PNG at
        # the page's scale is near the same, and nearer than the card of another tape.
        shown_width = driver.run("return document.querySelector('#preview img').getBoundingClientRect().width;")
        shot = os.path.join(scratch, "shot.png")
        with open(shot, "wb") as f:
            f.write(base64.b64decode(driver.command("GET", "/element/%s/screenshot" % driver.element("#preview img"))))
        cassfold = os.path.join(os.path.dirname(program), "cassfold")
        dpi = str(max(10, round(shown_width * 72 / 324)))
        cards = {}
        for name, sides in (("same", [side_a, os.path.join(scratch, "side-b.txt")]), ("other", [])):
            if not sides:
                other = os.path.join(scratch, "other.txt")
                with open(other, "w", encoding="utf-8") as f:
                    f.write("Another Tape Entirely\n/group Somebody Else\n" + "A Much Longer Track Name Here 3:00\n" * 12 +
                            "/sideb\nB\n" + "Second Side Song With Words 4:00\n" * 10)
                sides = [other]
            cards[name] = os.path.join(scratch, name + ".png")
            subprocess.run([cassfold, "--card", "-y", "--dpi=" + dpi, "-o", cards[name]] + sides,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        same, other = similarity(shot, cards["same"]), similarity(shot, cards["other"])
        print("preview beside the card's PNG: SSIM %.3f (another tape's: %.3f)" % (same, other))
        failures.check(same > 0.9 and same > other + 0.02,
                       "the preview is not the card: SSIM %.3f with its PNG, %.3f with another tape's" % (same, other))

        fit = driver.text_of("#fit")
        failures.check("left" in fit and "over" not in fit, "before typing the fit says: " + fit)

        # Typing a long track redraws the card and tips the fit over.
        shown = previews()
        driver.type_into("#side0", "Long Suite 20:00")
        wait_for("the fit to run over", lambda: "over" in (driver.text_of("#fit") or ""))
        wait_for("a new preview", lambda: previews() > shown)
        failures.check(driver.run(svg) != first_svg, "the SVG did not change with the typed track")
        label_svg = driver.run("return fetch(document.querySelector('#label img').src).then((r) => r.text());")
        failures.check("<svg" in label_svg, "no label drawn beside the card")
        warnings = driver.text_of("#warnings")
        failures.check("side A runs" in warnings and "over a C60" in warnings, "no overrun warning: " + warnings)

        # Save writes the typed bytes and keeps the file's mode.
        driver.click("#save")
        wait_for("the save", lambda: "saved" in (driver.text_of("#status") or ""))
        with open(side_a, encoding="utf-8") as f:
            failures.check(f.read() == original + "Long Suite 20:00", "side A on disk is not what was typed")
        failures.check(os.stat(side_a).st_mode & 0o7777 == 0o640, "Save changed side A's mode")

        # A file changed behind the page's back is not overwritten; both are shown.
        with open(side_a, "w", encoding="utf-8") as f:
            f.write("Changed Behind The Page\n")
        driver.type_into("#side0", "\nCoda 1:00")
        driver.click("#save")
        wait_for("the conflict", lambda: driver.run("return getComputedStyle(document.getElementById('conflict')).display;") == "block")
        with open(side_a, encoding="utf-8") as f:
            failures.check(f.read() == "Changed Behind The Page\n", "the conflicting save overwrote the file")
        conflict = driver.text_of("#conflict")
        failures.check("Changed Behind The Page" in conflict and "Coda 1:00" in conflict,
                       "the conflict does not show both texts")

        # Download PDF: the typed track is in the document.
        driver.click("#pdf")
        pdf = os.path.join(downloads, "card.pdf")
        wait_for("card.pdf", lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0)
        time.sleep(0.2)
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
        failures.check("Long Suite" in text and "Coda" in text, "the PDF lacks the typed tracks")

        # Import: a playlist on the machine, through the importer, into the two text areas.
        playlist = os.path.join(scratch, "mix.m3u8")
        with open(playlist, "w", encoding="utf-8") as f:
            f.write("#EXTM3U\n#EXTINF:200,Band - First Song\none.flac\n#EXTINF:260,Band - Second Song\ntwo.flac\n"
                    "#EXTINF:180,Band - Third Song\nthree.flac\n")
        driver.type_into("#source", playlist)
        driver.click("#import")
        wait_for("the import", lambda: "imported" in (driver.text_of("#status") or ""))
        side_texts = driver.run("return [document.getElementById('side0').value, document.getElementById('side1').value];")
        failures.check("First Song 3:20" in side_texts[0] and "/group Band" in side_texts[0],
                       "side A after the import: %r" % side_texts[0])
        failures.check("Third Song 3:00" in side_texts[1], "side B after the import: %r" % side_texts[1])
        failures.check("one.flac" in (driver.text_of("#import-notes") or ""), "the importer's notes are not shown")

        # Every control has a label or a name, and can be reached from the keyboard.
        unlabelled = driver.run("""
            return [...document.querySelectorAll('textarea, select, input')].filter((e) => e.labels.length === 0)
                .map((e) => e.id).concat([...document.querySelectorAll('button')]
                .filter((b) => !b.textContent.trim() || b.tabIndex < 0).map((b) => b.id));""")
        failures.check(unlabelled == [], "controls without a label: %s" % unlabelled)

        # A narrow window: nothing runs off to the side.
        driver.command("POST", "/window/rect", {"width": 420, "height": 900})
        wide = driver.run("return document.documentElement.scrollWidth - document.documentElement.clientWidth;")
        failures.check(wide <= 0, "a narrow window scrolls sideways by %d px" % wide)

        # Quit ends the server.
        driver.click("#quit")
        try:
            code = server.wait(timeout=TIMEOUT)
            failures.check(code == 0, "Quit ended the server with status %d" % code)
        except subprocess.TimeoutExpired:
            failures.check(False, "the server still runs after Quit")
    except AssertionError as error:
        failures.check(False, str(error))
    finally:
        if driver:
            driver.end()
        for process in (driver_process, server):
            if process and process.poll() is None:
                process.terminate()
                process.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    if failures.messages:
        return 1
    print("edit browser: all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
