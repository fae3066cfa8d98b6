#!/usr/bin/python3
"""Reads a page of mdx40 (as written, or as Chromium's --dump-dom gives it
after the page's script ran) for the page cases: page-check.py WHAT FILE.

  ids FILE          every data-id, one a line, in document order
  visible-ids FILE  the same, of the objects neither hidden nor inside a hidden element
  diffs FILE        each visible difference: change, path (and the old path of a move), tab-separated
  safe FILE         everything that could run or load: event attributes, addresses that leave the
                    page, elements the pages never write, scripts but the page's own; nothing when safe
  png FILE          exits 1 unless the PNG shows more than one colour over a good part of it
"""
import html.parser
import struct
import sys
import zlib

VOID = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "source", "track", "wbr"}
# What the pages are made of; anything else came from a model's text.
OWN = {"html", "head", "meta", "title", "style", "body", "a", "header", "p", "h1", "h2", "h3", "h4", "h5", "h6",
       "dl", "div", "dt", "dd", "br", "ul", "ol", "li", "span", "input", "label", "button", "nav", "main", "section",
       "details", "summary", "table", "thead", "tbody", "tr", "th", "td", "code", "footer", "script", "del", "ins"}
URL_ATTRIBUTES = {"href", "src", "action", "formaction", "srcset", "poster", "data", "background", "ping", "xlink:href"}


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack = []  # (tag, hidden)
        self.elements = []  # (tag, attributes, hidden-or-inside-hidden)
        self.scripts = []  # (attributes, text)
        self.in_script = None

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        hidden = "hidden" in attributes or any(h for _, h in self.stack)
        self.elements.append((tag, attributes, hidden))
        if tag == "script":
            self.in_script = (attributes, [])
        if tag not in VOID:
            self.stack.append((tag, "hidden" in attributes))

    def handle_startendtag(self, tag, attrs):
        self.handle_starttag(tag, attrs)
        if tag not in VOID and self.stack and self.stack[-1][0] == tag:
            self.stack.pop()

    def handle_endtag(self, tag):
        if tag == "script" and self.in_script is not None:
            self.scripts.append((self.in_script[0], "".join(self.in_script[1])))
            self.in_script = None
        for i in range(len(self.stack) - 1, -1, -1):
            if self.stack[i][0] == tag:
                del self.stack[i:]
                break

    def handle_data(self, data):
        if self.in_script is not None:
            self.in_script[1].append(data)


def parse(path):
    page = Page()
    with open(path, encoding="utf-8") as file:
        page.feed(file.read())
    page.close()
    return page


def safe(page):
    problems = []
    for tag, attributes, _ in page.elements:
        if tag not in OWN:
            problems.append("element <%s> %r" % (tag, attributes))
        for name, value in attributes.items():
            if name.startswith("on"):
                problems.append("event attribute %s on <%s>" % (name, tag))
            if name in URL_ATTRIBUTES and not (value or "").startswith("#"):
                problems.append("address %s=%r on <%s>" % (name, value, tag))
            if name.startswith("data-pwned"):
                problems.append("the marker %s=%r is set on <%s>" % (name, value, tag))
            if name == "style":
                problems.append("style attribute on <%s>" % tag)
        if tag == "meta" and (attributes.get("http-equiv") or "").lower() == "refresh":
            problems.append("a refresh")
    own = [attributes for attributes, _ in page.scripts if attributes.get("type") is None]
    if len(own) != 1:
        problems.append("%d scripts that run, not the page's one" % len(own))
    for attributes, text in page.scripts:
        if attributes.get("type") not in (None, "text/x-mdx40-items"):
            problems.append("script of type %r" % attributes.get("type"))
    return problems


def png_has_content(path):
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return False
    offset, idat, width, height, depth, colour = 8, b"", 0, 0, 0, 0
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        offset += 12 + length
    channels = {0: 1, 2: 3, 4: 2, 6: 4}.get(colour, 0)
    if depth != 8 or not channels:
        return False
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, most = [], bytearray(stride), {}
    pos = 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        for x in range(0, stride, channels * 4):
            pixel = bytes(line[x:x + channels])
            most[pixel] = most.get(pixel, 0) + 1
    total = sum(most.values())
    # Blank: one colour (the background) nearly everywhere.
    return len(most) > 16 and max(most.values()) < 0.97 * total


def main():
    what, path = sys.argv[1], sys.argv[2]
    if what == "png":
        sys.exit(0 if png_has_content(path) else 1)
    page = parse(path)
    if what == "ids":
        for _, attributes, _ in page.elements:
            if "data-id" in attributes:
                print(attributes["data-id"])
    elif what == "visible-ids":
        for _, attributes, hidden in page.elements:
            if "data-id" in attributes and not hidden:
                print(attributes["data-id"])
    elif what == "diffs":
        for _, attributes, hidden in page.elements:
            if "data-change" in attributes and not hidden:
                fields = [attributes["data-change"], attributes.get("data-path", "")]
                if "data-old-path" in attributes:
                    fields.append(attributes["data-old-path"])
                print("\t".join(fields))
    elif what == "safe":
        for problem in safe(page):
            print(problem)
    else:
        sys.exit("unknown check " + what)


if __name__ == "__main__":
    main()
