# Asks the X window manager to move a top-level window or to close it, as a
# user does with the title bar it draws: wm_request.py <window id> move X Y | close
import ctypes
import sys

xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XInternAtom.restype = ctypes.c_ulong
xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class Event(ctypes.Union):
    _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]


display = xlib.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
event = Event()
event.client.type = 33  # ClientMessage
event.client.window = int(sys.argv[1], 16)
event.client.format = 32
if sys.argv[2] == "move":
    event.client.message_type = xlib.XInternAtom(display, b"_NET_MOVERESIZE_WINDOW", 0)
    # x and y given, asked for by a pager (that is, the user), north-west gravity.
    event.client.data[0] = (1 << 8) | (1 << 9) | (2 << 12) | 1
    event.client.data[1] = int(sys.argv[3])
    event.client.data[2] = int(sys.argv[4])
else:
    event.client.message_type = xlib.XInternAtom(display, b"_NET_CLOSE_WINDOW", 0)
    event.client.data[1] = 2
substructure_redirect_and_notify = (1 << 20) | (1 << 19)
xlib.XSendEvent(display, xlib.XDefaultRootWindow(display), 0, substructure_redirect_and_notify, ctypes.byref(event))
xlib.XFlush(display)
xlib.XCloseDisplay(display)
