#!/usr/bin/env python3
"""Fails when a source file includes a header from a folder above its own, or when a widget-free
folder includes a Qt Widgets header.

The allowed directions are written down once, here (the README's Layout section says them in words).
A folder is the longest key of LAYERS that prefixes a file's path; tests/<folder> may include what
every source folder under <folder> may include, and tests/support; no folder of the program
includes a header under tests/. bench/ and fuzz/ may include anything: they sit on top of everything.

That the widget-free folders also link without Qt Widgets is checked on a built program of their
libraries alone, by check_widget_free.py.
"""
import os
import re
import sys

CORE = ["platform"]
UI = CORE + ["platform/ui"]
MODEL = CORE + ["model"]
MODEL_UI = UI + ["model", "model/ui"]
WIRING_OBJECTS = MODEL + ["wiring/objects"]
WIRING_DEVICES = WIRING_OBJECTS + ["wiring/devices"]
WIRING_PARTS = WIRING_DEVICES + ["wiring/parts"]

# The IL plug-in, bottom up.
IL_HOST = CORE + ["ileditor/host"]
IL_FILES = IL_HOST + ["ileditor/files"]
IL_WINDOW = UI + IL_FILES + ["ileditor/shell", "ileditor/linewindow", "ileditor/entry"]
IL_FEATURES = ["ileditor/find", "ileditor/monitor", "ileditor/debug", "ileditor/print"]
IL_AREAS = IL_WINDOW + IL_FEATURES + ["ileditor/plugin"]
IL_ALL = IL_AREAS + ["ileditor/vorbel"]

# folder -> folders its files may include (a folder may always include itself)
LAYERS = {
    "platform": CORE,
    "platform/ui": UI,
    "model": MODEL,
    "model/ui": MODEL_UI,
    "schematic": MODEL + ["schematic"],
    "schematic/ui": MODEL_UI + ["schematic", "schematic/ui"],
    "wiring/objects": WIRING_OBJECTS,
    "wiring/objects/ui": MODEL_UI + ["wiring/objects", "wiring/objects/ui"],
    "wiring/devices": WIRING_DEVICES,
    "wiring/parts": WIRING_PARTS,
    "wiring/parts/ui": MODEL_UI + WIRING_PARTS + ["wiring/objects/ui", "wiring/parts/ui"],
    "wiring/editor": WIRING_PARTS + ["wiring/editor"],
    "wiring/editor/ui": MODEL_UI + WIRING_PARTS + ["wiring/objects/ui", "wiring/parts/ui", "wiring/editor", "wiring/editor/ui"],
    "app": None,  # the application sits on every folder of the program
    "content": MODEL_UI + ["schematic", "content"],
    # The real-wiring examples are built through the wiring editor's own objects.
    "content/examples/realgen": WIRING_PARTS + ["wiring/editor", "content", "content/examples/realgen"],
    # The element help book's generator checks its pages against the schematic elements' and the
    # wiring parts' topic tables.
    "content/help": MODEL_UI + WIRING_PARTS + ["schematic", "content", "content/help"],
    # The part picture generator draws each kind from its row.
    "content/parts": MODEL_UI + WIRING_PARTS + ["content", "content/parts"],
    # The manual's screenshots are taken from the whole program's windows.
    "content/manual/shots": None,
    # The separate programs stand on the platform layer only.
    "updater": UI + ["updater"],
    "examplectl": UI + ["examplectl"],
    "probe": UI + ["probe"],
    # The IL plug-in's folder holds only its areas; its tests drive them through the stand-in
    # environment's in-memory host.
    "ileditor": UI + IL_ALL,
    # The interface to the environment stands on the platform layer alone; the byte records and
    # files know it and no window.
    "ileditor/host": IL_HOST,
    "ileditor/files": IL_FILES,
    # The shell, the line window and the entry make up one IL window: the view holds the line window
    # and the entry boxes, which reach back to it.
    "ileditor/shell": IL_WINDOW,
    "ileditor/linewindow": IL_WINDOW,
    "ileditor/entry": IL_WINDOW,
    # The features stand on the window, never on each other.
    "ileditor/find": IL_WINDOW + ["ileditor/find"],
    "ileditor/monitor": IL_WINDOW + ["ileditor/monitor"],
    "ileditor/debug": IL_WINDOW + ["ileditor/debug"],
    "ileditor/print": IL_WINDOW + ["ileditor/print"],
    # The entry point makes the plug-in of them all.
    "ileditor/plugin": UI + IL_AREAS,
    # The stand-in PLC environment loads the plug-in and knows it through the interface headers only.
    "ileditor/vorbel": UI + IL_AREAS + ["ileditor/vorbel"],
}
SEPARATE = ("updater", "examplectl", "probe", "ileditor")
PROGRAM = [k for k in LAYERS if k.split("/")[0] not in SEPARATE]
TOP = ("bench", "fuzz", "tests/support", "tests/layering")

# Folders whose code must build with Qt Core (and Gui where it paints) only.
WIDGET_FREE = ["platform", "model", "schematic", "wiring/objects", "wiring/devices", "wiring/parts", "wiring/editor",
               "ileditor/host", "ileditor/files"]
WIDGET_FREE_EXCEPT = ["platform/ui", "model/ui", "schematic/ui", "wiring/objects/ui", "wiring/parts/ui", "wiring/editor/ui"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path, keys):
    best = None
    for k in keys:
        if path == k or path.startswith(k + "/"):
            if best is None or len(k) > len(best):
                best = k
    return best


def allowed_for(src_folder):
    if src_folder.startswith("tests/"):
        inner = src_folder[len("tests/"):]
        result = {"tests/support", src_folder}
        for k, v in LAYERS.items():
            if k == inner or k.startswith(inner + "/") or inner.startswith(k + "/"):
                if v is None:
                    return None
                result.update(v)
                result.add(k)
        return result
    v = LAYERS[src_folder]
    if v is None:
        return None
    return set(v) | {src_folder}


def widget_headers():
    names = set()
    for base in ("/usr/include/x86_64-linux-gnu/qt6/QtWidgets", "/usr/include/qt6/QtWidgets"):
        if os.path.isdir(base):
            names.update(os.listdir(base))
    return names


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    widgets = widget_headers()
    keys = list(LAYERS) + ["tests/" + k for k in LAYERS]
    problems = []
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        if rel_dir.startswith(("build", ".git")):
            dirnames[:] = []
            continue
        for name in filenames:
            if not name.endswith((".h", ".cpp")):
                continue
            rel = os.path.normpath(os.path.join(rel_dir, name))
            if rel.startswith(TOP):
                continue
            src_folder = folder_of(os.path.dirname(rel), keys)
            if src_folder is None:
                continue
            allowed = allowed_for(src_folder)
            widget_free = (folder_of(os.path.dirname(rel), WIDGET_FREE) is not None
                           and folder_of(os.path.dirname(rel), WIDGET_FREE_EXCEPT) is None)
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                for lineno, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = m.group(2)
                    if widget_free and (target.startswith("QtWidgets/") or os.path.basename(target) in widgets):
                        problems.append(f"{rel}:{lineno}: widget-free code includes {target}")
                    if m.group(1) != '"' or "/" not in target:
                        continue
                    # Test code sits above every folder of the program: a header both use belongs
                    # in the program's folder.
                    if target.startswith("tests/") and not src_folder.startswith("tests/"):
                        problems.append(f"{rel}:{lineno}: {src_folder} may not include the test header {target}")
                        continue
                    tfolder = folder_of(os.path.dirname(target), list(LAYERS) + ["tests/support"])
                    if tfolder is None or allowed is None:
                        if allowed is None and tfolder is not None and tfolder.split("/")[0] in SEPARATE \
                                and src_folder in PROGRAM + ["tests/app"]:
                            problems.append(f"{rel}:{lineno}: the program includes a separate program's {target}")
                        continue
                    if tfolder not in allowed:
                        problems.append(f"{rel}:{lineno}: {src_folder} may not include {target} ({tfolder})")
    for p in problems:
        print(p)
    print(f"layering: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
