#!/usr/bin/python3
"""Saves a small workbook as ODS with a password, through LibreOffice's own API (Debian's
python3-uno and LibreOffice Calc, headless), as a user who sets a password when saving would:

    write_password_protected_ods.py OUT.ods PROFILE_DIR

The parts of such a package are encrypted; its manifest says how. The password is "secret".
"""

import pathlib
import socket
import subprocess
import sys
import tempfile
import time

import uno
from com.sun.star.beans import PropertyValue


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    out = pathlib.Path(sys.argv[1]).resolve()
    profile = pathlib.Path(sys.argv[2]).resolve()
    port = free_port()
    office = subprocess.Popen(
        ["soffice", "--headless", "--invisible", "--norestore", f"-env:UserInstallation=file://{profile}",
         f"--accept=socket,host=127.0.0.1,port={port};urp;"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 60
        while True:
            try:
                context = resolver.resolve(f"uno:socket,host=127.0.0.1,port={port};urp;StarOffice.ComponentContext")
                break
            except Exception:
                if time.monotonic() > deadline or office.poll() is not None:
                    sys.exit("write_password_protected_ods: LibreOffice did not start")
                time.sleep(0.2)
        desktop = context.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", context)
        with tempfile.TemporaryDirectory() as scratch:
            source = pathlib.Path(scratch) / "orders.csv"
            source.write_text("Path,Quantity\nNL/A4/Folder,100\n")
            document = desktop.loadComponentFromURL(source.as_uri(), "_blank", 0, (prop("Hidden", True),))
            document.storeToURL(out.as_uri(), (prop("FilterName", "calc8"), prop("Password", "secret")))
            document.close(True)
        try:
            desktop.terminate()
        except Exception:
            pass  # the connection goes with the office
        office.wait(timeout=60)
    finally:
        if office.poll() is None:
            office.kill()


if __name__ == "__main__":
    main()
