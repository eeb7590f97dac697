"""The plug-in's side of the main program's local connection: greeting, 10-byte message headers
(command, number, body length, little-endian) and the 7-byte reply to a capture question."""
import socket
import struct

GREETING = b"Vindara Detector v1.0\n"


class PluginConnection:
    def __init__(self, port):
        self.socket = socket.create_connection(("127.0.0.1", port), timeout=10)
        greeting = self._read(len(GREETING), 10)
        if greeting != GREETING:
            raise AssertionError("the main program greeted with %r" % greeting)

    def close(self):
        self.socket.close()

    def send(self, command, number, body=b""):
        self.socket.sendall(struct.pack("<4sHI", command, number, len(body)) + body)

    def page(self, number, address, html):
        self.send(b"PAGE", number, address.encode() + b"\n" + html.encode())

    def search(self, keyword, date_range=0):
        self.send(b"SRCH", date_range, keyword.encode())

    def reply(self, seconds):
        """The bytes the main program sent within `seconds` (stops at 7)."""
        return self._read(7, seconds)

    def _read(self, count, seconds):
        self.socket.settimeout(seconds)
        data = b""
        try:
            while len(data) < count:
                piece = self.socket.recv(count - len(data))
                if not piece:
                    break
                data += piece
        except socket.timeout:
            pass
        return data


def reply_for(number):
    return struct.pack("<IHc", 1, number, b"Y")
