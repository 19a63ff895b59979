#!/usr/bin/env python3
# Writes a folder of made-up cartridge images (none of them anyone's ROM),
# a text file and a zip of a save (no image), and a DAT pair and an ini that
# know some of the images, for the screenshot scripts; with ZIPPED-FOLDER,
# also two of the images zipped one a zip there, as a No-Intro set keeps
# them:
#   bench/made_up_collection.py FOLDER DATABASE-FOLDER [ZIPPED-FOLDER]
# Run from the top of the tree (it takes the journey test's image making).
import hashlib, os, sys, types, zipfile
# The journey's image making (a forged 6102 fingerprint, the chip's sum),
# without its accessibility bus.
sys.modules["pyatspi"] = types.ModuleType("pyatspi")
zipped = sys.argv[3] if len(sys.argv) > 3 else ""
sys.argv[1:] = [sys.argv[1], sys.argv[2], "", ""]
sys.path.insert(0, "tests/journey")
import journey

folder, databases = sys.argv[1], sys.argv[2]

def image(title, code, right, seed):
    data = bytearray(8 << 20)
    data[0:16] = bytes([0x80, 0x37, 0x12, 0x40, 0, 0, 0, 0x0F, 0x80, 0, 4, 0, 0, 0, 0x14, 0x4B])
    data[0x20:0x34] = title.encode().ljust(20, b" ")
    data[0x3B:0x3F] = code.encode()
    data[0x200000:0x200010] = bytes([seed] * 16)
    journey.forge_boot_code(data, 0x90BB6CB5)
    if right:
        data[0x10:0x18] = journey.check_code_6102(data)
    return bytes(data)

def stored(data, order):
    if order == "v64":
        return journey.swap_pairs(data)
    if order == "n64":
        return b"".join(data[i:i + 4][::-1] for i in range(0, len(data), 4))
    return data

files = [  # name, title, code, check code right, order stored, database
    ("Cartwerk Demo (USA).z64", "CARTWERK DEMO", "NCWE", True, "z64", "Cartwerk Demo (USA)"),
    ("Cartwerk Demo (USA) (Beta).v64", "CARTWERK DEMO", "NCWE", False, "v64", "bad"),
    ("Orbit Golf 64 (Europe).n64", "ORBIT GOLF 64", "NOGP", True, "n64", "Orbit Golf 64 (Europe)"),
    ("Pocket Racers (Japan).z64", "POCKET RACERS", "NPRJ", False, "v64", "hack"),
    ("Quorbel Quest (USA).v64", "QUORBEL QUEST", "NQQE", True, "v64", None),
    ("Harbour Blast (Europe).z64", "HARBOUR BLAST", "NHBP", True, "z64", "Harbour Blast (Europe)"),
]
games, ini = "", ""
for seed, (name, title, code, right, order, known) in enumerate(files):
    big = image(title, code, right, seed)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(stored(big, order))
    if zipped and order == "z64" and known:
        with zipfile.ZipFile(os.path.join(zipped, name[:-4] + ".zip"), "w", zipfile.ZIP_DEFLATED) as z:
            z.writestr(name, big)
    if known == "bad":
        swapped = journey.swap_pairs(big)  # a ByteSwapped set lists the .v64 form
        bad = (f'<game name="Cartwerk Demo (USA) (Beta)"><description>x</description><rom name="x.v64" '
               f'size="{len(big)}" md5="{hashlib.md5(swapped).hexdigest()}" status="baddump"/></game>')
    elif known == "hack":
        ini += f"[{hashlib.md5(big).hexdigest().upper()}]\nGoodName=Pocket Racers (J) [h1C]\nPlayers=4\n\n"
    elif known:
        games += (f'<game name="{known}"><description>x</description><rom name="x.z64" size="{len(big)}" '
                  f'md5="{hashlib.md5(big).hexdigest()}"/></game>\n')
with open(os.path.join(folder, "notes.txt"), "w") as f:
    f.write("my dumps\n")
with zipfile.ZipFile(os.path.join(folder, "saves.zip"), "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("Cartwerk Demo (USA).eep", bytes(512))
head = '<?xml version="1.0"?>\n<datafile><header><name>Nintendo - Nintendo 64 ({})</name></header>\n'
with open(os.path.join(databases, "Nintendo 64 (BigEndian).dat"), "w") as f:
    f.write(head.format("BigEndian") + games + "</datafile>\n")
with open(os.path.join(databases, "Nintendo 64 (ByteSwapped).dat"), "w") as f:
    f.write(head.format("ByteSwapped") + bad + "\n</datafile>\n")
with open(os.path.join(databases, "hacks.ini"), "w") as f:
    f.write(ini)
