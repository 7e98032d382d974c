#!/usr/bin/env python3
"""The editing page's figures, in a real headless Chromium over WebDriver:
the time from a keystroke to the updated card on the page (measured in the
page, performance.now() from the input to the new picture shown), beside its
floor, the same card drawn to SVG by cassfold-render --card alone; and the
idle server's resident memory. Prints one line of figures per measure.

Usage: edit_bench.py CASSFOLD_EDIT CASSFOLD_RENDER SIDE_A SIDE_B TAPE_TEXT KEYSTROKES"""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from edit_browser_test import WebDriver, free_port, wait_for  # noqa: E402


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    if len(sys.argv) != 7:
        print(__doc__, file=sys.stderr)
        return 2
    program, renderer, side_a, side_b, tape_text, keystrokes = sys.argv[1:6] + [int(sys.argv[6])]
    scratch = tempfile.mkdtemp()
    server = chromedriver = driver = None
    try:
        for side in (side_a, side_b):
            shutil.copy(side, scratch)
        out = open(os.path.join(scratch, "out.txt"), "w+")
        server = subprocess.Popen([program, "--tape=C60", os.path.join(scratch, os.path.basename(side_a)),
                                   os.path.join(scratch, os.path.basename(side_b))], stdout=out, stderr=subprocess.STDOUT)

        def address():
            out.seek(0)
            return next((w for w in out.read().split() if w.startswith("http://127.0.0.1:")), None)
        url = wait_for("the address", address)
        time.sleep(0.5)
        started_kib = resident_kib(server.pid)

        port = free_port()
        chromedriver = subprocess.Popen(["chromedriver", "--port=%d" % port], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        driver = WebDriver(port)
        wait_for("chromedriver", driver.ready)
        driver.start(os.path.join(scratch, "profile"))
        driver.command("POST", "/url", {"url": url})
        previews = lambda: int(driver.run("return document.body.dataset.previews || '0';"))
        wait_for("the first preview", lambda: previews() > 0)

        times = []
        for i in range(keystrokes):
            shown = previews()
            driver.type_into("#side0", "x" if i % 2 == 0 else "\ue003")  # a letter, then Backspace
            wait_for("a preview", lambda: previews() > shown)
            times.append(float(driver.run("return document.body.dataset.previewMs;")))
        time.sleep(1.0)
        idle_kib = resident_kib(server.pid)

        floor = []
        svg = os.path.join(scratch, "floor.svg")
        for _ in range(keystrokes):
            begin = time.perf_counter()
            subprocess.run([renderer, "--card", "--format=svg", "-o", svg, tape_text], check=True)
            floor.append((time.perf_counter() - begin) * 1000)

        page = statistics.median(times)
        alone = statistics.median(floor)
        print("keystroke-to-preview %.1f ms (lowest %.1f, highest %.1f, %d keystrokes); "
              "cassfold-render --card to SVG alone %.1f ms; ratio %.2f"
              % (page, min(times), max(times), len(times), alone, page / alone))
        print("server resident memory: %.1f MiB at start, %.1f MiB idle after the keystrokes"
              % (started_kib / 1024, idle_kib / 1024))
    finally:
        if driver:
            driver.end()
        for process in (chromedriver, server):
            if process and process.poll() is None:
                process.terminate()
                process.wait()
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
