"""The same job in Python's standard library, the way the program does it:
8192-byte reads into memory, then extract everything.
Usage: python_fetch.py CA-FILE PORT ADDRESS DESTINATION
Prints the seconds from the request to the end of extraction."""
import http.client
import io
import socket
import ssl
import sys
import time
import urllib.parse
import zipfile


def main():
    ca_file, port, address, destination = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
    context = ssl.create_default_context(cafile=ca_file)

    class Connection(http.client.HTTPSConnection):
        # Reaches the local server under the real host name.
        def connect(self):
            raw = socket.create_connection(("127.0.0.1", port))
            self.sock = context.wrap_socket(raw, server_hostname=self.host)

    start = time.perf_counter()
    url = urllib.parse.urlsplit(address)
    connection = Connection(url.hostname, context=context)
    connection.request("GET", url.path, headers={"User-Agent": "bench-python"})
    response = connection.getresponse()
    if response.status >= 400:
        sys.exit(f"HTTP {response.status}")
    buffer = io.BytesIO()
    while True:
        chunk = response.read(8192)
        if not chunk:
            break
        buffer.write(chunk)
    zipfile.ZipFile(buffer).extractall(destination)
    print(f"{time.perf_counter() - start:.4f}")


main()
