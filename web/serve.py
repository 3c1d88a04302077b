#!/usr/bin/env python3
"""Serves the browser build's folder on a local port.

The game runs threads, which need the page to be cross-origin isolated (SharedArrayBuffer):
every answer carries the two headers that ask for it. Usage: serve.py FOLDER [PORT] [HOST]
(default port 8080 on 127.0.0.1; port 0 picks a free one and prints it).
"""
import functools
import http.server
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    host = sys.argv[3] if len(sys.argv) > 3 else "127.0.0.1"
    handler = functools.partial(IsolatedHandler, directory=folder)
    with http.server.ThreadingHTTPServer((host, port), handler) as server:
        print(f"http://{host}:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
