#!/usr/bin/env python3
"""Starts a command under X and prints the seconds until its window shows its first drawn
frame: the first pixel that is not black, on a display whose root is black (Xvfb -br).
Then it ends the command. Used by perf.sh for both games, so that both are timed alike.

    scripts/first-frame.py [--timeout SECONDS] -- COMMAND [ARGS...]

The window is the top-level window whose _NET_WM_PID is the command's pid. Polling reads
the whole window with XGetImage again and again, a millisecond apart: the time of one read
(a few milliseconds at most for 540 × 960 on Xvfb) bounds the error, the same for any game.
"""
import argparse
import ctypes
import ctypes.util
import os
import signal
import subprocess
import sys
import time

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
Window = ctypes.c_ulong
Atom = ctypes.c_ulong


class XImage(ctypes.Structure):
    # Only the leading fields perf needs; the struct is read, never allocated here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", Window), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = Atom
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, Atom, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, Atom, ctypes.POINTER(Atom),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.POINTER(ctypes.c_ubyte))]
x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(XWindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                          ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
# A window that goes away between the query and the read is an error to ignore, not a crash.
ErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
ignoreErrors = ErrorHandler(lambda display, event: 0)
x11.XSetErrorHandler.argtypes = [ErrorHandler]

ZPixmap = 2
IsViewable = 2


def windowOf(display, root, pidAtom, pid):
    """The viewable top-level window of the process pid, or 0."""
    rootReturn, parent = Window(), Window()
    children = ctypes.POINTER(Window)()
    count = ctypes.c_uint()
    if not x11.XQueryTree(display, root, ctypes.byref(rootReturn), ctypes.byref(parent),
                          ctypes.byref(children), ctypes.byref(count)):
        return 0
    found = 0
    for i in range(count.value):
        window = children[i]
        kind, formatBits = Atom(), ctypes.c_int()
        items, after = ctypes.c_ulong(), ctypes.c_ulong()
        value = ctypes.POINTER(ctypes.c_ubyte)()
        if x11.XGetWindowProperty(display, window, pidAtom, 0, 1, 0, 6, ctypes.byref(kind),
                                  ctypes.byref(formatBits), ctypes.byref(items),
                                  ctypes.byref(after), ctypes.byref(value)) != 0:
            continue
        if items.value == 1 and ctypes.cast(value, ctypes.POINTER(ctypes.c_ulong))[0] == pid:
            attributes = XWindowAttributes()
            if x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)) and \
                    attributes.map_state == IsViewable:
                found = window
        if value:
            x11.XFree(value)
    if children:
        x11.XFree(children)
    return found


def drawn(display, window):
    """Whether any pixel of the window is not black (the pad byte of 32-bit pixels ignored)."""
    attributes = XWindowAttributes()
    if not x11.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
        return False
    image = x11.XGetImage(display, window, 0, 0, attributes.width, attributes.height, 0x00FFFFFF,
                          ZPixmap)
    if not image:
        return False
    content = image.contents
    pixels = ctypes.string_at(content.data, content.bytes_per_line * content.height)
    x11.XFree(content.data)
    x11.XFree(image)
    return pixels.count(0) != len(pixels)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--timeout", type=float, default=30.0)
    parser.add_argument("command", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    command = arguments.command[1:] if arguments.command[:1] == ["--"] else arguments.command
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("first-frame: no X display")
    x11.XSetErrorHandler(ignoreErrors)
    root = x11.XDefaultRootWindow(display)
    pidAtom = x11.XInternAtom(display, b"_NET_WM_PID", 0)
    start = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    window = 0
    try:
        while True:
            if process.poll() is not None:
                sys.exit(f"first-frame: {command[0]} ended before it drew a frame")
            if time.monotonic() - start > arguments.timeout:
                sys.exit(f"first-frame: {command[0]} drew nothing in {arguments.timeout} s")
            if not window:
                window = windowOf(display, root, pidAtom, process.pid)
            if window and drawn(display, window):
                print(f"{time.monotonic() - start:.3f}")
                return
            time.sleep(0.001)
    finally:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


if __name__ == "__main__":
    main()
