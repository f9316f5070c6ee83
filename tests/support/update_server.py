#!/usr/bin/env python3
"""A local HTTPS server for the update check's tests.

Usage: update_server.py FOLDER CERT KEY
Serves the files of FOLDER over HTTPS on 127.0.0.1 (a free port), writes the port to FOLDER/port once it
listens, and appends each request's path to FOLDER/requests. Runs until killed.
Paths beginning /slow/ serve the rest's file in ten pieces 0.2 s apart, with its length announced;
/slow-unsized/ the same without a length; /stall/ answers nothing for 30 s.
"""
import http.server
import os
import ssl
import sys
import time


def main():
    folder, cert, key = sys.argv[1:4]

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def do_GET(self):
            with open(os.path.join(folder, "requests"), "a") as log:
                log.write(self.path + "\n")
            for prefix in ("/slow/", "/slow-unsized/"):
                if self.path.startswith(prefix):
                    return self.slowly(self.path[len(prefix):], prefix == "/slow/")
            if self.path.startswith("/stall/"):
                time.sleep(30)
                return
            super().do_GET()

        def slowly(self, name, sized):
            with open(os.path.join(folder, os.path.basename(name)), "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            if sized:
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.flush()
            step = max(1, (len(body) + 9) // 10)
            for at in range(0, len(body), step):
                time.sleep(0.2)
                self.wfile.write(body[at:at + step])
                self.wfile.flush()

        def log_message(self, *args):
            pass

    class Server(http.server.ThreadingHTTPServer):
        def handle_error(self, request, client_address):
            pass  # a client that stops reading at its limit is expected

    server = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    with open(os.path.join(folder, "port.tmp"), "w") as out:
        out.write(str(server.server_address[1]))
    os.rename(os.path.join(folder, "port.tmp"), os.path.join(folder, "port"))
    server.serve_forever()


if __name__ == "__main__":
    main()
