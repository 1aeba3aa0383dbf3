#!/usr/bin/env python3
"""Loopback HTTPS server for the update program's tests.

Serves a folder on 127.0.0.1 only, with a certificate the test made, prints its port on the first
line of its output and ends by itself after --lifetime seconds in case the test never stops it.
Besides plain files it can misbehave on purpose:
  a file F with a sibling F.truncate  is announced with its full length but cut in half;
  a file F with a sibling F.redirect  is answered with a redirect to the same path over plain http;
  a file F with a sibling F.slow      is announced in full, half sent, and the rest never comes;
  any path below /redirect-http/       is redirected to plain http likewise.
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--lifetime", type=float, default=120.0)
    args = parser.parse_args()
    root = os.path.realpath(args.root)

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **kw):
            super().__init__(*a, directory=root, **kw)

        def log_message(self, *a):
            pass

        def redirect_to_http(self, path):
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%d%s" % (self.server.server_address[1], path))
            self.send_header("Content-Length", "0")
            self.end_headers()

        def do_GET(self):
            if self.path.startswith("/redirect-http/"):
                return self.redirect_to_http(self.path[len("/redirect-http"):])
            local = self.translate_path(self.path)
            if os.path.isfile(local + ".redirect"):
                return self.redirect_to_http(self.path)
            if os.path.isfile(local) and os.path.isfile(local + ".slow"):
                with open(local, "rb") as f:
                    data = f.read()
                self.send_response(200)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data[: len(data) // 2])
                self.wfile.flush()
                time.sleep(60)
                self.close_connection = True
                return
            if os.path.isfile(local) and os.path.isfile(local + ".truncate"):
                with open(local, "rb") as f:
                    data = f.read()
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data[: len(data) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            return super().do_GET()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    timer = threading.Timer(args.lifetime, lambda: os._exit(0))
    timer.daemon = True
    timer.start()
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


if __name__ == "__main__":
    main()
