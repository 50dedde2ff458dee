#!/usr/bin/env python3
"""A local HTTPS server for the web request and remote switch tests.

Makes its own certificate authorities with openssl in FOLDER, then listens on
127.0.0.1 and prints one JSON line with the ports and the CA file:

  good    https, a certificate from the test CA (the one the tests trust)
  other   https, a certificate from another CA
  plain   plain http, the same routes
  silent  accepts connections and never answers
  closed  a port nobody listens on

It runs until its standard input closes (the test ends). Only the standard library
and the openssl command are used.
"""

import http.server
import json
import os
import socket
import socketserver
import ssl
import subprocess
import sys
import threading
import time

FOLDER = sys.argv[1]
CAP_PLUS = int(sys.argv[2]) if len(sys.argv) > 2 else 64 * 1024 + 1


def openssl(*args):
    subprocess.run(["openssl", *args], check=True, cwd=FOLDER,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def make_ca(name):
    openssl("req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", name + "-ca.key", "-out", name + "-ca.pem", "-days", "2",
            "-subj", "/CN=Tiptoe test " + name + " CA",
            "-addext", "basicConstraints=critical,CA:TRUE",
            "-addext", "keyUsage=critical,keyCertSign,cRLSign")


def make_server_cert(name):
    with open(os.path.join(FOLDER, "server.ext"), "w") as f:
        f.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n")
    openssl("req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
            "-keyout", name + "-server.key", "-out", name + "-server.csr", "-subj", "/CN=127.0.0.1")
    openssl("x509", "-req", "-in", name + "-server.csr", "-CA", name + "-ca.pem", "-CAkey", name + "-ca.key",
            "-CAcreateserial", "-out", name + "-server.pem", "-days", "2", "-extfile", "server.ext")


PORTS = {}


def routes():
    html = b"<!DOCTYPE html><html><body>Not here</body></html>"
    return {
        "/off": (200, b"off"),
        "/Off": (200, b"Off"),
        "/OFF": (200, b"OFF"),
        "/off-newline": (200, b"off\n"),
        "/space-off": (200, b" off"),
        "/on": (200, b"on"),
        "/doctype-upper": (200, b"<!DOCTYPE html><html><body>off</body></html>"),
        "/doctype-lower": (200, b"<!doctype html><html><body>off</body></html>"),
        "/empty": (200, b""),
        "/missing": (404, html),
        "/big": (200, b"o" * CAP_PLUS),
        "/long": (200, b"a" * 1000 + b"\nforged log line"),
        "/to-http": (302, "http://127.0.0.1:%d/off" % PORTS["plain"]),
        "/to-https": (302, "https://127.0.0.1:%d/off" % PORTS["good"]),
        "/loop": (302, "https://127.0.0.1:%d/loop" % PORTS["good"]),
        "/unavailable": (503, b"off"),
    }


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.path.split("?")[0]
        if path == "/big-chunked":
            # No length given: only the reader's own cap can stop it.
            self.send_response(200)
            self.send_header("Transfer-Encoding", "chunked")
            self.end_headers()
            chunk = b"o" * 4096
            try:
                for _ in range(CAP_PLUS // 4096 + 2):
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(chunk), chunk))
                self.wfile.write(b"0\r\n\r\n")
            except OSError:
                pass
            return
        if path == "/cut-short":
            # The connection drops part way through the body it announced.
            self.send_response(200)
            self.send_header("Content-Length", "3")
            self.end_headers()
            self.wfile.write(b"of")
            self.wfile.flush()
            self.close_connection = True
            return
        if path == "/stall":
            # Headers, then a body that never comes: only the total time limit ends it.
            self.send_response(200)
            self.send_header("Content-Length", "3")
            self.end_headers()
            self.wfile.flush()
            time.sleep(60)
            return
        status, body = routes().get(path, (404, b"<!doctype html><p>no such page</p>"))
        self.send_response(status)
        if status == 302:
            self.send_header("Location", body)
            body = b""
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def https_server(name):
    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(os.path.join(FOLDER, name + "-server.pem"), os.path.join(FOLDER, name + "-server.key"))
    server.socket = context.wrap_socket(server.socket, server_side=True)
    return server


def silent_server():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen(16)
    held = []

    def accept():
        while True:
            conn, _ = s.accept()
            held.append(conn)  # kept open, never read or written

    threading.Thread(target=accept, daemon=True).start()
    return s


def main():
    make_ca("test")
    make_server_cert("test")
    make_ca("other")
    make_server_cert("other")
    good, other = https_server("test"), https_server("other")
    plain = Server(("127.0.0.1", 0), Handler)
    silent = silent_server()
    closed = socket.socket()
    closed.bind(("127.0.0.1", 0))
    closed_port = closed.getsockname()[1]
    closed.close()
    PORTS.update(good=good.server_address[1], other=other.server_address[1], plain=plain.server_address[1],
                 silent=silent.getsockname()[1], closed=closed_port)
    for s in (good, other, plain):
        threading.Thread(target=s.serve_forever, daemon=True).start()
    print(json.dumps({**PORTS, "ca": os.path.join(FOLDER, "test-ca.pem")}), flush=True)
    sys.stdin.read()  # until the test closes our standard input


if __name__ == "__main__":
    main()
