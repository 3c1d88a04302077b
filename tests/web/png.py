"""Reads the PNG screenshots Chromium takes (8-bit RGB or RGBA, not interlaced) with the
standard library alone: the browser test checks the frame by its pixels."""
import struct
import zlib


class Picture:
    def __init__(self, data):
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            raise ValueError("not a PNG")
        position = 8
        compressed = b""
        while position < len(data):
            length, kind = struct.unpack(">I4s", data[position:position + 8])
            body = data[position + 8:position + 8 + length]
            position += 12 + length
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace != 0:
                    raise ValueError(f"unsupported PNG: depth {depth}, colour type {colour}, interlace {interlace}")
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                compressed += body
            elif kind == b"IEND":
                break
        self.rows = self._unfilter(zlib.decompress(compressed))

    def _unfilter(self, raw):
        stride = self.width * self.channels
        rows = []
        previous = bytearray(stride)
        position = 0
        for _ in range(self.height):
            kind = raw[position]
            line = bytearray(raw[position + 1:position + 1 + stride])
            position += 1 + stride
            for i in range(stride):
                left = line[i - self.channels] if i >= self.channels else 0
                up = previous[i]
                corner = previous[i - self.channels] if i >= self.channels else 0
                if kind == 1:
                    line[i] = (line[i] + left) & 0xFF
                elif kind == 2:
                    line[i] = (line[i] + up) & 0xFF
                elif kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                elif kind == 4:
                    guess = left + up - corner
                    pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                    predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                    line[i] = (line[i] + predictor) & 0xFF
            rows.append(line)
            previous = line
        return rows

    def at(self, x, y):
        """The colour at (x, y) from the top-left, as fractions of 1."""
        row = self.rows[y]
        i = x * self.channels
        return tuple(value / 255.0 for value in row[i:i + 3])


def difference(a, b):
    """The largest difference of one channel between two colours."""
    return max(abs(x - y) for x, y in zip(a, b))


def mix(a, b, amount):
    return tuple(x + (y - x) * amount for x, y in zip(a, b))
