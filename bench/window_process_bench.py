#!/usr/bin/env python3
"""Whole-process figures of the window front end, run under a private Xvfb display.

Start-up: a fresh data folder goes logo -> sign-in pages; the times are taken from launch to
the log lines "window: first frame presented" and "window: first frame of scene 0-Auth 3.0"
(the first frame of the sign-in page, which takes input: the logo scene has none). Every web
address of the app (reachability probe, IP echo, geolocation, flags) points at a loopback
server of the script's own.
A still screen: CPU over 10 s on the sign-in page. Main menu: the app opened on
"1-Main_Menu", once with a loopback web server answering the reachability probe (online) and
once with the probe aimed at a closed loopback port (offline). Reported: CPU over 10 s of idle (percent of one core, all threads), RSS 8 s after
launch and at the end of a longer idle (default 180 s), and how often the reachability probe
reached the loopback web server.

    bench/window_process_bench.py [--app build/rubo] [--runs 3] [--long 180] [--startup-only]
"""

import argparse
import http.server
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TICKS = os.sysconf("SC_CLK_TCK")
PAGE_KB = os.sysconf("SC_PAGE_SIZE") // 1024


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime + stime, all threads


def rss_mb(pid):
    with open(f"/proc/{pid}/statm") as f:
        return int(f.read().split()[1]) * PAGE_KB / 1024


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Answer(http.server.BaseHTTPRequestHandler):
    """The loopback stand-in of every web address the app asks: the reachability probe (any
    path), the IP echo (/ip), the geolocation (/geo/<ip>/json/) and the flag pictures
    (/flags/..., none here, so the page keeps its plain country entry)."""

    times = []  # monotonic arrival time of each reachability probe

    def do_GET(self):
        if self.path.startswith("/ip"):
            self.answer(200, b"127.0.0.1")
        elif self.path.startswith("/geo/"):
            self.answer(200, b'{"country_name":"Tunisia","country_code":"TN","country_calling_code":"+216"}')
        elif self.path.startswith("/flags/"):
            self.answer(404, b"")
        else:
            Answer.times.append(time.monotonic())
            self.answer(200, b"ok")

    def answer(self, status, body):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class Xvfb:
    def __init__(self):
        for n in range(90, 140):
            if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
                self.display = f":{n}"
                break
        else:
            sys.exit("no free X display number")
        self.proc = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{self.display[1:]}"):
                return
            time.sleep(0.05)
        sys.exit("Xvfb did not start")

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def loopback_services(port, reachability=None):
    """Every web address of the app on the loopback server (the probe may be aimed elsewhere
    on loopback, at a closed port for the offline figures)."""
    base = f"http://127.0.0.1:{port}"
    return {"RUBO_REACHABILITY_URL": reachability or f"{base}/", "RUBO_IP_ECHO_URL": f"{base}/ip",
            "RUBO_GEOLOCATION_URL": f"{base}/geo", "RUBO_FLAG_URL": f"{base}/flags"}


class App:
    """One app process; its log lines are timed as they arrive. Every web address it may ask
    points at loopback, whatever the environment says."""

    def __init__(self, app, display, args, env_extra):
        assert all(env_extra.get(k, "").startswith("http://127.0.0.1:") for k in loopback_services(0)), env_extra
        self.folder = tempfile.mkdtemp(prefix="rubo-bench-")
        env = dict(os.environ, DISPLAY=display, **env_extra)
        env.pop("WAYLAND_DISPLAY", None)
        cmd = [app, "--data-dir", os.path.join(self.folder, "data"), "--cloud",
               os.path.join(self.folder, "cloud")] + args
        os.makedirs(os.path.join(self.folder, "data"))
        self.lines = []  # (seconds since launch, text)
        self.start = time.monotonic()
        self.proc = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     text=True, bufsize=1)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            self.lines.append((time.monotonic() - self.start, line.rstrip()))

    def wait_for(self, text, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for t, line in self.lines:
                if text in line:
                    return t
            if self.proc.poll() is not None:
                break
            time.sleep(0.005)
        raise RuntimeError(f"no log line '{text}' (last lines: {self.lines[-5:]})")

    def sleep_until(self, seconds):
        time.sleep(max(0.0, self.start + seconds - time.monotonic()))

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def startup(app, display, runs, port):
    first, interactive = [], []
    for _ in range(runs):
        a = App(app, display, [], loopback_services(port, "http://127.0.0.1:9/"))
        try:
            first.append(a.wait_for("window: first frame presented"))
            interactive.append(a.wait_for("window: first frame of scene 0-Auth 3.0"))
        finally:
            a.close()
    return first, interactive


def still_screen_cpu(app, display, port):
    """CPU over 10 s on the sign-in page, where nothing moves once it is shown."""
    a = App(app, display, [], loopback_services(port, "http://127.0.0.1:9/"))
    try:
        a.wait_for("window: first frame of scene 0-Auth 3.0")
        time.sleep(2)
        c0, t0 = cpu_seconds(a.proc.pid), time.monotonic()
        time.sleep(10)
        return 100 * (cpu_seconds(a.proc.pid) - c0) / (time.monotonic() - t0)
    finally:
        a.close()


def main_menu(app, display, port, url, long_seconds):
    a = App(app, display, ["--scene", "1-Main_Menu"], loopback_services(port, url))
    Answer.times = []
    try:
        a.wait_for("window: first frame of scene 1-Main_Menu")
        a.sleep_until(8)
        rss8 = rss_mb(a.proc.pid)
        c0, t0 = cpu_seconds(a.proc.pid), time.monotonic()
        time.sleep(10)
        cpu = 100 * (cpu_seconds(a.proc.pid) - c0) / (time.monotonic() - t0)
        a.sleep_until(long_seconds)
        rss_long = rss_mb(a.proc.pid)
        renderer = next((l.split("] ", 1)[-1] for _, l in a.lines if "renderer:" in l), "?")
        gaps = [b - t for t, b in zip(Answer.times, Answer.times[1:])]
        probe = f"probe every {statistics.median(gaps):.1f} s" if gaps else "no probes answered"
        return cpu, rss8, rss_long, f"{renderer}; {probe}"
    finally:
        a.close()


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--app", default=os.path.join(os.path.dirname(__file__), "..", "build", "rubo"))
    ap.add_argument("--runs", type=int, default=3, help="start-up runs (median reported)")
    ap.add_argument("--long", type=float, default=180, help="seconds after launch of the second RSS reading")
    ap.add_argument("--startup-only", action="store_true", help="only the start-up times")
    o = ap.parse_args()

    port = free_port()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Answer)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    x = Xvfb()
    try:
        first, interactive = startup(o.app, x.display, o.runs, port)
        print(f"launch -> first frame:              {statistics.median(first):.3f} s "
              f"(runs: {', '.join(f'{v:.3f}' for v in first)})")
        print(f"launch -> first frame taking input: {statistics.median(interactive):.3f} s "
              f"(runs: {', '.join(f'{v:.3f}' for v in interactive)})")
        if o.startup_only:
            return
        print(f"sign-in page (still):  idle CPU {still_screen_cpu(o.app, x.display, port):5.1f} % of a core over 10 s")
        for label, url in (("online", f"http://127.0.0.1:{port}/"), ("offline", f"http://127.0.0.1:{free_port()}/")):
            cpu, rss8, rss_long, renderer = main_menu(o.app, x.display, port, url, o.long)
            print(f"main menu {label:7s}: idle CPU {cpu:5.1f} % of a core over 10 s; RSS {rss8:.0f} MB at 8 s, "
                  f"{rss_long:.0f} MB at {o.long:.0f} s ({rss_long / rss8 * 100 - 100:+.1f} %); {renderer}")
    finally:
        x.close()
        server.shutdown()


if __name__ == "__main__":
    main()
