"""One whole use of Cartwerk, from outside the process, as a person would.

The program runs on a real X display with a window manager. Input goes in
through xdotool (mouse clicks and typed keys); what the screen shows is read
through the accessibility tree (AT-SPI). Files are checked on disk and
screenshots are saved as artefacts.

    journey.py CARTWERK_BINARY ARTEFACT_DIR
"""

import os
import hashlib
import shutil
import subprocess
import sys
import tempfile
import struct
import time
import zipfile
import zlib

import pyatspi

BINARY, ARTEFACTS = sys.argv[1], sys.argv[2]
IMAGE_SIZE = 16 * 1024 * 1024
failures = []
passes = []


def check(condition, what, timeout=10):
    """Records one check. A callable condition is asked again until it holds
    or the timeout passes, since the program answers input in its own time."""
    if callable(condition):
        end = time.time() + timeout
        while True:
            try:
                result = bool(condition())
            except (OSError, RuntimeError):
                result = False
            if result or time.time() >= end:
                break
            time.sleep(0.1)
        condition = result
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    (passes if condition else failures).append(what)


def read(path, count=None):
    with open(path, "rb") as f:
        return f.read() if count is None else f.read(count)


CRC_TABLE = []
for _n in range(256):
    _c = _n
    for _ in range(8):
        _c = (_c >> 1) ^ 0xEDB88320 if _c & 1 else _c >> 1
    CRC_TABLE.append(_c)


def forge_boot_code(data, crc):
    """Sets the last four bytes of the boot code (0x40..0xFFF) so that its
    CRC-32 is crc: the fingerprint of a boot chip, without anyone's code."""
    reg = zlib.crc32(bytes(data[0x40:0xFFC])) ^ 0xFFFFFFFF
    want, indices = crc ^ 0xFFFFFFFF, []
    for _ in range(4):
        j = next(k for k in range(256) if CRC_TABLE[k] >> 24 == want >> 24)
        indices.append(j)
        want = ((want ^ CRC_TABLE[j]) << 8) & 0xFFFFFFFF
    for k, j in enumerate(reversed(indices)):
        data[0xFFC + k] = (reg ^ j) & 0xFF
        reg = (reg >> 8) ^ CRC_TABLE[j]


def check_code_6102(data):
    """The pair a 6102 boot chip computes over a big-endian image."""
    mask = 0xFFFFFFFF
    a3 = t2 = t3 = s0 = a2 = t4 = (0x3F * 0x5D588B65 + 1) & mask
    for (d,) in struct.iter_unpack(">I", bytes(data[0x1000:0x101000])):
        n = (a3 + d) & mask
        if n < a3:
            t2 = (t2 + 1) & mask
        a3 = n
        r = ((d << (d & 31)) | (d >> (32 - (d & 31)))) & mask if d & 31 else d
        t3 ^= d
        s0 = (s0 + r) & mask
        a2 ^= a3 ^ d if a2 < d else r
        t4 = (t4 + (d ^ s0)) & mask
    return struct.pack(">II", a3 ^ t2 ^ t3, s0 ^ a2 ^ t4)


def make_image(path):
    """A 16 MiB image in the byte-swapped form with a readable header, the
    fingerprint of a 6102 boot chip, a wrong check code and a few text runs
    further in. Made in big-endian order, then stored pair-swapped."""
    data = bytearray(IMAGE_SIZE)
    data[0:16] = bytes([0x80, 0x37, 0x12, 0x40, 0, 0, 0, 0x0F, 0x80, 0, 4, 0, 0, 0, 0x14, 0x4B])
    data[0x20:0x3A] = b"CARTWERK DEMO".ljust(24, b" ") + b"\0\0"
    data[0x3A:0x40] = b"\0N" + b"WC" + b"P\0"  # ID "WC", Europe, first release
    for offset, text in ((0x1000, b"HELLO WORLD"), (0x20000, b"SUPER CARTRIDGE TEST")):
        data[offset:offset + len(text)] = text
    forge_boot_code(data, 0x90BB6CB5)
    stored = swap_pairs(bytes(data))
    with open(path, "wb") as f:
        f.write(stored)
    return stored


def swap_pairs(data):
    out = bytearray(data)
    out[0:len(data) - 1:2], out[1:len(data):2] = data[1:len(data):2], data[0:len(data) - 1:2]
    return bytes(out)


# --- the accessibility tree ------------------------------------------------

def application(timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "Cartwerk":
                return app
        time.sleep(0.2)
    raise RuntimeError("Cartwerk did not show up on the accessibility bus")


def find(root, name=None, role=None, showing=True):
    """The first object below root with the name and role, depth first."""
    def matches(acc):
        if name is not None and acc.name != name:
            return False
        if role is not None and acc.getRoleName() != role:
            return False
        if showing and not acc.getState().contains(pyatspi.STATE_SHOWING):
            return False
        return True
    stack = [root]
    while stack:
        acc = stack.pop()
        try:
            if acc is not root and matches(acc):
                return acc
            stack.extend(acc.getChildAtIndex(i) for i in reversed(range(acc.childCount)))
        except Exception:
            continue
    return None


def wait_for(root, name=None, role=None, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        acc = find(root, name, role)
        if acc is not None:
            return acc
        time.sleep(0.1)
    raise RuntimeError(f"no {role or 'object'} named {name!r} on screen")


def window(app, title):
    return wait_for(app, title, "frame")


def text_of(acc):
    try:
        t = acc.queryText()
        return t.getText(0, t.characterCount)
    except NotImplementedError:
        return acc.name


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


# --- input -------------------------------------------------------------------

def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


# Input goes out in order through the one X connection, and the program takes
# it in that order; nothing waits for a fixed time. What follows a piece of
# input waits for the program's answer instead (check, wait_for, settled).

def click(acc):
    x, y, w, h = extents(acc)
    xdotool("mousemove", x + w // 2, y + h // 2, "click", "1")


def keys(*combos):
    for combo in combos:
        xdotool("key", "--clearmodifiers", combo)


def type_into(field, text):
    click(field)
    keys("ctrl+a", "BackSpace")
    xdotool("type", "--delay", "20", text)


def settled(acc, timeout=10):
    """Waits until the window stands still on screen: the same place and size
    twice in a row, as after the window manager has framed and placed it."""
    end, last = time.time() + timeout, None
    while time.time() < end:
        now = extents(acc)
        if now == last and now[2] > 0:
            return now
        last = now
        time.sleep(0.1)
    return last


def screenshot(acc, name):
    x, y, w, h = extents(acc)
    # The window manager's frame: a border and the title bar above the client.
    path = os.path.join(ARTEFACTS, name)
    subprocess.run(["import", "-window", "root", "-crop",
                    f"{w + 2}x{h + 22}+{max(0, x - 1)}+{max(0, y - 21)}", "+repage", path], check=True)
    print(f"      screenshot {path}")


# --- the journey ---------------------------------------------------------------

def main():
    work = tempfile.mkdtemp(prefix="cartwerk-journey-")
    image_path = os.path.join(work, "DEMO.V64")
    image = make_image(image_path)
    with open(os.path.join(work, "notes.txt"), "w") as f:
        f.write("not an image\n")

    # Started as a file manager's "Open With" starts it, from elsewhere, with
    # a settings folder of its own: the user's remembered directory stays.
    configuration = tempfile.mkdtemp(prefix="cartwerk-journey-config-")
    program = subprocess.Popen([BINARY, image_path], cwd="/",
                               env=dict(os.environ, XDG_CONFIG_HOME=configuration))
    try:
        app = application()
        main_window = window(app, "Cartwerk by Quorbel")
        settled(main_window)

        # The image it was started with is loaded; a click on it loads it again.
        name_field = wait_for(main_window, "Module Name :", "text")
        check(lambda: text_of(name_field) == "CARTWERK DEMO" + " " * 11, "the file it was started with is loaded")
        files = wait_for(main_window, "Files", "list")
        click(wait_for(files, "DEMO.V64", "list item"))
        check(lambda: text_of(name_field) == "CARTWERK DEMO" + " " * 11, "the module name is shown")
        cart_id_field = wait_for(main_window, "Cart ID :", "text")
        check(lambda: text_of(cart_id_field) == "WC", "the cartridge ID is shown")
        check(wait_for(main_window, "DEMO.V64", "label") is not None, "the status strip names the file")
        screenshot(main_window, "header-editor.png")

        # Change its name and country.
        type_into(name_field, "journey")
        check(lambda: text_of(name_field) == "JOURNEY", "typed letters appear as capitals")
        # The combo boxes in the order they stand: drives, then Manufacturer,
        # Country and Size.
        combos = find_all(main_window, "combo box")
        country_box = combos[2] if len(combos) >= 3 else None
        check(country_box is not None, "the Country field is on screen")
        if country_box is not None:
            type_into(country_editor(country_box), "Japan")
        click(wait_for(main_window, "Change", "push button"))
        expected_name = b"JOURNEY".ljust(24, b" ") + b"\0"

        def stored_name():
            header = read(image_path, 0x40)
            return bytes(b for i in range(0, 26, 2) for b in (header[0x21 + i], header[0x20 + i]))
        check(lambda: stored_name()[:25] == expected_name, "the new name is in the file")
        check(lambda: read(image_path, 0x40)[0x3A:0x40] == b"N\0CW\0J",
              "manufacturer, ID and country are in the file")
        check(read(image_path)[0x40:] == image[0x40:], "nothing past the header changed")
        image = read(image_path)

        # Convert it.
        keys("ctrl+F2")
        output = wait_for(main_window, "Output:", "text")
        check(lambda: text_of(output) == os.path.join(work, "DEMO.i64"), "the output path is proposed")
        screenshot(main_window, "converter.png")
        click(wait_for(main_window, "Convert", "push button"))
        converted = os.path.join(work, "DEMO.i64")
        swapped = swap_pairs(image)
        check(lambda: read(converted) == swapped, "the converted copy holds every pair exchanged")

        # Search it, with export.
        keys("ctrl+F3")
        export = wait_for(main_window, "Export to File :", "text")
        type_into(export, "strings.txt")
        check(lambda: text_of(export) == "strings.txt", "the export name is typed")
        screenshot(main_window, "string-parser.png")
        click(wait_for(main_window, "Search", "push button"))
        strings_window = window(app, "Strings")
        settled(strings_window)
        export_path = os.path.join(work, "strings.txt")

        def listed():
            return [item.name for item in list_items(strings_window)]
        check(lambda: "JOURNEY" in " ".join(listed()) and "HELLO WORLD" in " ".join(listed()),
              "the Strings window lists the texts of the image")
        check(lambda: read(export_path).decode("latin-1") == "".join(line + "\r\n" for line in listed()),
              "the export holds the listed lines")
        screenshot(strings_window, "strings-window.png")
        # Closed, it only hides; it would stand over the windows to come.
        xdotool("search", "--onlyvisible", "--limit", "1", "--name", "^Strings$", "windowactivate", "--sync")
        keys("alt+F4")
        check(lambda: not strings_window.getState().contains(pyatspi.STATE_SHOWING), "closing hides the Strings window")

        # Open About and widen it.
        keys("alt+p")
        click(wait_for(app, "About...", "menu item"))
        about = window(app, "About")
        check(lambda: extents(about)[2] <= 179, "the About window opens narrow")
        settled(about)
        screenshot(about, "about-narrow.png")
        click(wait_for(about, "About Him >>"))
        check(lambda: extents(about)[2] > 300, "About Him >> widens it")
        settled(about)
        screenshot(about, "about-wide.png")
        click(wait_for(about, "Ok"))

        # The Cartridge window, from the Tool menu: what the image is, and
        # its check code set right.
        keys("alt+t")
        click(wait_for(app, "Cartridge Info", "menu item"))
        cartridge = window(app, "Cartridge")
        settled(cartridge)

        def field(label):
            return text_of(wait_for(cartridge, label, "text"))
        check(lambda: field("Byte order :") == "byte-swapped (.v64)", "the Cartridge window tells the byte order")
        check(lambda: field("Title :") == "JOURNEY", "it shows the title as changed")
        check(lambda: field("Region :") == "North America (NTSC)" or field("Region :") == "Japan (NTSC)",
              "it names the region")
        check(lambda: field("Boot chip :") == "6102", "it knows the boot chip")
        check(lambda: field("Check code :") == "wrong", "it finds the check code wrong")
        big_endian = swap_pairs(read(image_path))
        check(lambda: field("MD5 (big-endian) :") == hashlib.md5(big_endian).hexdigest(),
              "its MD5 is that of the big-endian image")
        screenshot(cartridge, "cartridge.png")
        click(wait_for(cartridge, "Fix Checksum", "push button"))
        check(lambda: field("Check code :") == "matches", "Fix Checksum sets it right")
        expected_pair = swap_pairs(check_code_6102(big_endian))
        check(lambda: read(image_path, 0x18)[0x10:0x18] == expected_pair, "the computed pair is in the file")
        check(read(image_path)[0x18:] == image[0x18:] and read(image_path, 0x10) == image[:0x10],
              "no other byte changed")
        keys("alt+F4")  # the window manager's close: the window hides
        check(lambda: not cartridge.getState().contains(pyatspi.STATE_SHOWING), "closing hides the Cartridge window")
        xdotool("search", "--onlyvisible", "--limit", "1", "--name", "Cartwerk by Quorbel", "windowactivate", "--sync")

        # An archive of two images: the small list asks which; the one
        # chosen is what the tools read, and its copy lands beside the archive.
        first = read(image_path)
        second = bytearray(swap_pairs(first))  # its big-endian form
        second[0x20:0x34] = b"SECOND DEMO".ljust(20)
        archive_path = os.path.join(work, "SET.zip")
        with zipfile.ZipFile(archive_path, "w", zipfile.ZIP_DEFLATED) as packed:
            packed.writestr("FIRST.v64", first)
            packed.writestr("SECOND.z64", bytes(second))
        keys("ctrl+F1")
        click(wait_for(files, "SET.zip", "list item"))
        chooser = wait_for(app, "Choose an Image", "dialog")
        settled(chooser)
        check(lambda: [item.name for item in list_items(chooser)] == ["FIRST.v64", "SECOND.z64"],
              "the chooser lists the archive's two images")
        screenshot(chooser, "archive-chooser.png")
        keys("Down", "Return")
        check(lambda: not chooser.getState().contains(pyatspi.STATE_SHOWING), "Enter takes the image marked")
        check(lambda: text_of(name_field).rstrip() == "SECOND DEMO", "the header editor shows the image chosen")
        check(wait_for(main_window, "SET.zip \u00bb SECOND.z64", "label") is not None,
              "the status strip names the archive and the image")
        keys("ctrl+F4")
        cartridge = window(app, "Cartridge")
        settled(cartridge)
        check(lambda: field("Title :") == "SECOND DEMO", "the Cartridge window shows the image chosen")
        check(lambda: field("MD5 (big-endian) :") == hashlib.md5(bytes(second)).hexdigest(),
              "its MD5 is the image's, not the archive's")
        screenshot(cartridge, "cartridge-archive.png")
        keys("alt+F4")
        xdotool("search", "--onlyvisible", "--limit", "1", "--name", "Cartwerk by Quorbel", "windowactivate", "--sync")
        keys("ctrl+F2")
        check(lambda: text_of(output) == os.path.join(work, "SECOND.i64"), "the copy is proposed beside the archive")
        click(wait_for(main_window, "Convert", "push button"))
        check(lambda: read(os.path.join(work, "SECOND.i64")) == swap_pairs(bytes(second)),
              "the copy holds the image from the archive, every pair exchanged")

        # Quit from the menu.
        keys("alt+p")
        click(wait_for(app, "Quit :-(", "menu item"))
        check(program.wait(timeout=10) == 0, "Quit ends the program with code 0")
    except Exception as error:  # a missing control is a failed journey, not a crash
        failures.append(f"{type(error).__name__}: {error}")
        print(f"FAIL  {error}")
    finally:
        if program.poll() is None:
            program.kill()
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(configuration, ignore_errors=True)

    print(f"journey: {len(passes)} passed, {len(failures)} failed")
    return 1 if failures else 0


def find_all(root, role):
    found, stack = [], [root]
    while stack:
        acc = stack.pop()
        try:
            if acc is not root and acc.getRoleName() == role \
                    and acc.getState().contains(pyatspi.STATE_SHOWING):
                found.append(acc)
            stack.extend(acc.getChildAtIndex(i) for i in reversed(range(acc.childCount)))
        except Exception:
            continue
    return found


def country_editor(combo):
    """An editable combo box's text field, or the box itself."""
    return find(combo, None, "text") or combo


def list_items(win):
    return find_all(win, "list item")


if __name__ == "__main__":
    sys.exit(main())
