#!/usr/bin/python3
"""A stand-in for a desktop's screensaver service on the session bus.

It owns org.freedesktop.ScreenSaver and serves /org/freedesktop/ScreenSaver as GNOME and KDE
Plasma do: Inhibit(application, reason) returns a cookie, UnInhibit(cookie) ends that inhibition,
and an inhibition whose caller's connection leaves the bus ends with it. Every event is one line
of the log file named on the command line:

    ready
    inhibit COOKIE APPLICATION: REASON
    uninhibit COOKIE
    dropped COOKIE          (its caller left the bus)
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

INTERFACE = "org.freedesktop.ScreenSaver"


class ScreenSaver(dbus.service.Object):
    def __init__(self, bus, log):
        super().__init__(bus, "/org/freedesktop/ScreenSaver")
        self.log = log
        self.next_cookie = 1
        self.held = {}  # cookie -> the caller's unique bus name
        bus.add_signal_receiver(self.owner_changed, signal_name="NameOwnerChanged",
                                dbus_interface="org.freedesktop.DBus",
                                bus_name="org.freedesktop.DBus", path="/org/freedesktop/DBus")

    def write(self, line):
        self.log.write(line + "\n")
        self.log.flush()

    @dbus.service.method(INTERFACE, in_signature="ss", out_signature="u", sender_keyword="sender")
    def Inhibit(self, application, reason, sender=None):
        cookie = self.next_cookie
        self.next_cookie += 1
        self.held[cookie] = sender
        self.write(f"inhibit {cookie} {application}: {reason}")
        return dbus.UInt32(cookie)

    @dbus.service.method(INTERFACE, in_signature="u", sender_keyword="sender")
    def UnInhibit(self, cookie, sender=None):
        if self.held.get(int(cookie)) != sender:
            raise dbus.exceptions.DBusException("no inhibition of the caller with this cookie",
                                                name="org.freedesktop.DBus.Error.InvalidArgs")
        del self.held[int(cookie)]
        self.write(f"uninhibit {int(cookie)}")

    def owner_changed(self, name, old_owner, new_owner):
        if new_owner or not name.startswith(":"):
            return
        for cookie, sender in list(self.held.items()):
            if sender == name:
                del self.held[cookie]
                self.write(f"dropped {cookie}")


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    with open(sys.argv[1], "a", encoding="utf-8") as log:
        service = ScreenSaver(bus, log)
        name = dbus.service.BusName(INTERFACE, bus, do_not_queue=True)
        service.write("ready")
        GLib.MainLoop().run()
        del name


if __name__ == "__main__":
    main()
