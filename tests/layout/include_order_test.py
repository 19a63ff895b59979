#!/usr/bin/env python3
"""Keeps the folders one-way: fails on any #include against their order.

    include_order_test.py SOURCE_DIR QTCORE_INCLUDE_DIR
    include_order_test.py --self-test QTCORE_INCLUDE_DIR

Inside core/ each folder has a level and includes only folders of lower
levels, never one of its own level or above; core/ includes no Qt, texts/
or front end; texts/ and cli/ use QtCore alone and no window code. Threads
are started in core/threads/ alone: no other file includes what starts one."""
import os
import re
import sys
import tempfile

# The folders of core/, from the ground up.
CORE_LEVELS = [
    ["files", "numbers", "credits", "threads"],
    ["image", "places", "plaintext"],
    ["archive", "strings"],
    ["cartridge"],
    ["database"],
    ["hashes"],
    ["collection"],
    ["tasks", "text", "launch"],
    ["patch"],
]
LEVEL = {folder: level for level, folders in enumerate(CORE_LEVELS) for folder in folders}

# What each part of the tree outside core/ must never include.
FORBIDDEN = {
    "core": ["texts", "ui", "cli", "app"],
    "texts": ["ui", "cli", "app"],
    "cli": ["ui", "app"],
    "ui": ["app", "cli"],
}
# Where Qt is not allowed at all, and where QtCore alone is.
NO_QT = {"core"}
QTCORE_ONLY = {"texts", "cli"}

# What starts threads, allowed in the one folder that holds the ways work
# spreads over them; everyone else uses those.
THREAD_HEADER = re.compile(r"^(thread|future|pthread\.h|barrier|QThread\w*|QtCore/QThread\w*|QtConcurrent(/.*)?)$")
THREAD_FOLDER = os.path.join("core", "threads")

SOURCE = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
QT_HEADER = re.compile(r"^Qt[A-Za-z]*(/|$)|^Q[A-Z]\w*$")


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == "<", m.group(2)


def is_qtcore(header, qtcore_dir):
    if header.startswith("QtCore/"):
        return True
    return "/" not in header and os.path.isfile(os.path.join(qtcore_dir, header))


def core_fault(folder, quoted, header):
    """Why an include inside core/<folder> breaks the order, or None."""
    if not folder:
        return "a file of core/ lies in a folder of its level"
    if folder not in LEVEL:
        return f"core/{folder}/ has no level: give it one in {os.path.basename(__file__)}"
    parts = header.split("/")
    if parts[0] != "core":
        # A core header named any other way ("../image/X.h", "X.h") would
        # slip past the order.
        return f'a header of the tree is named from the root ("core/..."), not "{header}"' if quoted else None
    if len(parts) < 3:
        return f"{header} lies in no folder of core/"
    target = parts[1]
    if target == folder:
        return None
    if target not in LEVEL:
        return f"core/{target}/ has no level: give it one in {os.path.basename(__file__)}"
    if LEVEL[target] >= LEVEL[folder]:
        side = "of the same level as" if LEVEL[target] == LEVEL[folder] else "above"
        return f"core/{target}/ is {side} core/{folder}/"
    return None


def check(root, qtcore_dir, seen=None):
    faults = []
    for top in sorted(set(FORBIDDEN) | {"app"}):
        for directory, _, names in sorted(os.walk(os.path.join(root, top))):
            for name in sorted(names):
                if not name.endswith(SOURCE):
                    continue
                path = os.path.join(directory, name)
                relative = os.path.relpath(path, root)
                if seen is not None:
                    seen.append(relative)
                for number, angled, header in includes(path):
                    fault = None
                    first = header.split("/")[0]
                    in_threads = os.path.dirname(relative) == THREAD_FOLDER
                    if angled and THREAD_HEADER.match(header) and not in_threads:
                        fault = "threads are started in core/threads/ alone (ForEachIndex, PooledJob, OwnThread)"
                    elif first in FORBIDDEN.get(top, []):
                        fault = f"{top}/ never includes {first}/"
                    elif angled and QT_HEADER.match(header) and top in NO_QT:
                        fault = f"{top}/ includes no Qt"
                    elif angled and QT_HEADER.match(header) and top in QTCORE_ONLY and not is_qtcore(header, qtcore_dir):
                        fault = f"{top}/ uses QtCore alone"
                    elif top == "core":
                        parts = relative.split(os.sep)
                        fault = core_fault(parts[1] if len(parts) > 2 else "", not angled, header)
                    if fault:
                        faults.append(f"{relative}:{number}: #include {header}: {fault}")
    return faults


# Each bad include this test must catch, in a tree of its own; and includes
# that keep the order, which it must let pass.
BAD = [
    ("core/image/A.cpp", '#include "core/cartridge/HeaderMap.h"'),   # upwards
    ("core/archive/A.cpp", '#include "core/strings/StringScan.h"'),  # sideways, one level
    ("core/files/A.cpp", '#include "core/tasks/ConvertFile.h"'),     # from the ground to the top
    ("core/text/A.cpp", '#include "core/tasks/ImageSearch.h"'),      # sideways, the top but one
    ("core/tasks/A.cpp", '#include "core/patch/Patch.h"'),           # up to the top
    ("core/plaintext/A.cpp", '#include "core/text/TextRun.h"'),
    ("core/image/A.cpp", '#include "../cartridge/HeaderMap.h"'),    # round the order by a relative name
    ("core/image/A.cpp", '#include "HeaderMap.h"'),
    ("core/nowhere/A.cpp", '#include "core/files/FileError.h"'),     # a folder with no level
    ("core/image/A.cpp", '#include "core/nowhere/A.h"'),
    ("core/image/A.h", '#include "texts/FactFormats.h"'),
    ("core/files/A.cpp", '#include "ui/qt/AppLook.h"'),
    ("core/files/A.cpp", '#include "cli/Output.h"'),
    ("core/files/A.cpp", '#include "app/CommandLine.h"'),
    ("core/files/A.cpp", "#include <QString>"),
    ("core/files/A.cpp", "#include <QtCore/QString>"),
    ("texts/A.cpp", '#include "ui/qt/AppLook.h"'),
    ("texts/A.cpp", '#include "cli/Output.h"'),
    ("texts/A.cpp", "#include <QColor>"),
    ("cli/A.cpp", '#include "ui/windows/MainWindow.h"'),
    ("cli/A.cpp", "#include <QWidget>"),
    ("cli/A.cpp", "#include <QtGui/QImage>"),
    ("cli/A.cpp", "#include <QtWidgets/QApplication>"),
    ("ui/A.cpp", '#include "app/CommandLine.h"'),
    ("core/patch/A.cpp", "#include <thread>"),                        # a thread started by hand
    ("core/text/A.h", "#include <future>"),
    ("cli/A.cpp", "#include <thread>"),
    ("ui/A.cpp", "#include <QThreadPool>"),
    ("ui/A.cpp", "#include <QtConcurrent/QtConcurrentRun>"),
    ("app/A.cpp", "#include <QThread>"),
]
GOOD = [
    ("core/tasks/A.cpp", '#include "core/archive/PackedImage.h"'),
    ("core/patch/A.cpp", '#include "core/tasks/CheckCodeWrite.h"'),
    ("core/text/A.cpp", '#include "core/collection/CsvTable.h"'),
    ("core/cartridge/A.cpp", '#include "core/cartridge/HeaderMap.h"'),
    ("core/image/A.cpp", '#include "core/files/FileError.h"'),
    ("core/image/A.cpp", "#include <vector>"),
    ("core/image/A.cpp", "#include <openssl/evp.h>"),
    ("texts/A.cpp", '#include "core/tasks/DumpRename.h"'),
    ("texts/A.cpp", "#include <QString>"),
    ("cli/A.cpp", "#include <QCoreApplication>"),
    ("cli/A.cpp", "#include <QtCore/QJsonObject>"),
    ("cli/A.cpp", '#include "texts/FactFormats.h"'),
    ("ui/A.cpp", "#include <QWidget>"),
    ("ui/A.cpp", '#include "ui/widgets/ExplorerButton.h"'),
    ("core/threads/A.cpp", "#include <thread>"),
    ("ui/A.cpp", '#include "core/threads/OwnThread.h"'),
]


def self_test(qtcore_dir):
    failures = 0
    for expected, cases in ((True, BAD), (False, GOOD)):
        for path, line in cases:
            with tempfile.TemporaryDirectory() as root:
                os.makedirs(os.path.join(root, os.path.dirname(path)))
                with open(os.path.join(root, path), "w") as f:
                    f.write(line + "\n")
                found = check(root, qtcore_dir)
            if bool(found) != expected:
                failures += 1
                print(f"{'missed' if expected else 'wrongly refused'}: {line} in {path}")
            for fault in found:
                print(f"  caught: {fault}")
    return failures


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--self-test":
        return 1 if self_test(sys.argv[2]) else 0
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    seen = []
    faults = check(sys.argv[1], sys.argv[2], seen)
    if not any(path.startswith("core" + os.sep) for path in seen):
        print(f"no sources of core/ below {sys.argv[1]}")
        return 1
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} includes against the order of the folders")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
