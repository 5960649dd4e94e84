"""Pixels of the game's PNG screenshots, read with Debian's Python imaging library (python3-pil),
and how far two of them are apart."""

from PIL import Image, ImageChops


class PngError(Exception):
    pass


def read_png(path):
    """(width, height, rows): rows is a list of bytes, 4 bytes (RGBA) a pixel."""
    try:
        with Image.open(path) as picture:
            if picture.format != "PNG":
                raise PngError("%s is no PNG" % path)
            rgba = picture.convert("RGBA")
    except (OSError, SyntaxError) as error:
        raise PngError("%s cannot be read: %s" % (path, error))
    width, height = rgba.size
    data = rgba.tobytes()
    stride = width * 4
    return width, height, [data[y * stride:(y + 1) * stride] for y in range(height)]


def difference(a, b, far=16):
    """(mean channel difference of 255, share of pixels with a channel more than far apart)."""
    if a[:2] != b[:2]:
        raise PngError("the pictures are %dx%d and %dx%d" % (a[0], a[1], b[0], b[1]))
    width, height = a[0], a[1]
    pictures = [Image.frombytes("RGBA", (width, height), b"".join(p[2])) for p in (a, b)]
    apart = ImageChops.difference(*pictures)
    total = sum(sum(band.getdata()) for band in apart.split())
    # A pixel is far apart when its largest channel difference is over far.
    largest = ImageChops.lighter(ImageChops.lighter(apart.getchannel("R"), apart.getchannel("G")),
                                 ImageChops.lighter(apart.getchannel("B"), apart.getchannel("A")))
    off = sum(largest.histogram()[far + 1:])
    return total / (width * height * 4.0), off / float(width * height)
