#!/usr/bin/env python3
"""Plays the promotion against a loopback HTTP server started here, on a free port, for at most
a few minutes: three runs of the game on one data folder with the served descriptors changing."""
import argparse
import http.server
import json
import os
import shutil
import subprocess
import sys
import threading

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))


def fail(why):
    print("promo e2e: " + why, file=sys.stderr)
    sys.exit(1)


def long_gif(gen, draw, n, copies):
    """The animation repeated `copies` times: enough frames that decoding takes several frames."""
    codes = [gen.lzw(list(draw(i, n).px), 4) for i in range(n)]
    data = bytearray(b"GIF89a") + gen.SIZE.to_bytes(2, "little") * 2 + bytes([0xF3, 0, 0])
    for rgb in gen.PALETTE:
        data += bytes(rgb)
    for k in range(n * copies):
        data += b"\x21\xF9\x04\x04\x06\x00\x00\x00\x2C" + bytes(4) + gen.SIZE.to_bytes(2, "little") * 2 + b"\x00\x04"
        c = codes[k % n]
        for j in range(0, len(c), 255):
            data += bytes([len(c[j:j + 255])]) + c[j:j + 255]
        data += b"\x00"
    return bytes(data + b"\x3B")


def descriptor(version, entries):
    return json.dumps({"Version": version, "AppsList-Android": [
        {"AppTitle": t, "IconUrl": u, "Id": i} for t, u, i in entries]}, indent=1)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--salon", required=True)
    ap.add_argument("--assets", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--art", required=True)
    a = ap.parse_args()
    sys.path.insert(0, a.art)
    import gen_promo_gifs as gen

    shutil.rmtree(a.work, ignore_errors=True)
    serve = os.path.join(a.work, "serve")
    data = os.path.join(a.work, "data")
    shots = os.path.join(a.work, "shots")
    for d in (serve, data, shots):
        os.makedirs(d)
    good = long_gif(gen, gen.star, 10, 5)
    with open(os.path.join(serve, "star.gif"), "wb") as f:
        f.write(good)
    with open(os.path.join(serve, "train.gif"), "wb") as f:
        f.write(long_gif(gen, gen.train, 12, 4))
    with open(os.path.join(serve, "broken.gif"), "wb") as f:
        f.write(good[: len(good) // 3])
    shutil.copy(os.path.join(a.assets, "art", "promo", "icon_paint.png"), os.path.join(serve, "paint.png"))
    shutil.copy(os.path.join(a.assets, "art", "promo", "icon_trains.png"), os.path.join(serve, "trains.png"))

    class Quiet(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kw):
            super().__init__(*args, directory=serve, **kw)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Quiet)
    server.timeout = 2
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()

    with open(os.path.join(a.assets, "settings.json")) as f:
        settings = json.load(f)
    settings["links"]["loadingScreenLink"] = base + "promo.json"
    settings["links"]["gifAdsDropboxLink"] = base + "gif.json"
    settings.setdefault("testing", {})["logOn"] = True
    settings.setdefault("network", {})["reachability"] = "local"  # whatever this machine's interfaces say
    settings_path = os.path.join(a.work, "settings.json")
    with open(settings_path, "w") as f:
        json.dump(settings, f)

    def publish(version, gifs):
        with open(os.path.join(serve, "gif.json"), "w") as f:
            f.write(descriptor(version, gifs))
        with open(os.path.join(serve, "promo.json"), "w") as f:
            f.write(descriptor(version, [("Penguin Paint", "paint.png", "com.tideway.penguinpaint"),
                                         ("Turtle Trains", base + "trains.png", "com.tideway.turtletrains")]))
        with open(os.path.join(serve, "gif.json")) as f:
            return f.read()

    def play(script, run):
        try:
            p = subprocess.run([a.salon, "--headless", "--assets", a.assets, "--data-dir", data, "--shots", shots,
                                "--settings", settings_path, "--script", os.path.join(HERE, script)],
                               capture_output=True, text=True, timeout=100)
        except subprocess.TimeoutExpired:
            fail(run + ": the game did not finish")
        if p.returncode != 0:
            fail("%s: exit status %d\n%s" % (run, p.returncode, p.stderr[-4000:]))
        return p.stderr

    def cached():
        with open(os.path.join(data, "Tideway_GifData.json")) as f:
            return f.read()

    try:
        first = publish(2, [("Penguin Paint", "star.gif", "com.tideway.penguinpaint"),
                            ("Broken", "broken.gif", "com.tideway.broken"),
                            ("Turtle Trains", "train.gif", "com.tideway.turtletrains")])
        log = play("first_run.script", "first run")
        if cached() != first:
            fail("first run: the descriptor was not cached as served")
        for line in ("NativeAds: First time file load", "Gif texture get error.", "SelfCrossPromo: First time file load"):
            if line not in log:
                fail("first run: no line \"%s\"" % line)
        if not os.path.exists(os.path.join(data, "SelfCrossPromo_1.png")):
            fail("first run: the second icon was not cached")

        newer = publish(3, [("Turtle Trains", "train.gif", "com.tideway.turtletrains")])
        log = play("later_run.script", "newer version")
        if cached() != newer:
            fail("newer version: the cache was not replaced")
        if "Gif texture get error." in log:
            fail("newer version: the broken GIF is no longer listed but was decoded")

        publish(1, [("Penguin Paint", "star.gif", "com.tideway.penguinpaint")])
        log = play("later_run.script", "older version")
        if cached() != newer:
            fail("older version: the cache was replaced")
        if "NativeAds: Downloaded version is not new." not in log:
            fail("older version: no \"not new\" line")
        leftovers = [n for n in os.listdir(data) if n.endswith(".tmp") or ".tmp" in n]
        if leftovers:
            fail("partial files left behind: %s" % leftovers)
    finally:
        server.shutdown()
        server.server_close()
    print("promo e2e: ok, shots in " + shots)
    return 0


if __name__ == "__main__":
    sys.exit(main())
