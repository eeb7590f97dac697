"""An independent SOAP stack (zeep) talks to vindara-service through the WSDL of the service.

Usage: zeep_interop.py <vindara-service binary> <VindaraService.wsdl>
Starts the service on a free loopback port with a temporary database, runs a few operations,
stops the service with SIGTERM and checks that it ended cleanly.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time

import requests
import zeep
from zeep.transports import Transport


def start(binary, folder):
    out = open(os.path.join(folder, "stdout.txt"), "w+")
    process = subprocess.Popen(
        [binary, "--port", "0", "--database", os.path.join(folder, "service.db")],
        stdout=out, stderr=subprocess.DEVNULL)
    deadline = time.time() + 20
    while time.time() < deadline:
        out.seek(0)
        match = re.search(r"listening on (http://127\.0\.0\.1:\d+/\S+)", out.read())
        if match:
            return process, match.group(1)
        if process.poll() is not None:
            raise SystemExit("vindara-service ended early")
        time.sleep(0.05)
    process.kill()
    raise SystemExit("vindara-service did not start")


def check(condition, what):
    if not condition:
        raise AssertionError(what)


def main():
    binary, wsdl = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="vindara-zeep-") as folder:
        process, endpoint = start(binary, folder)
        try:
            session = requests.Session()
            session.trust_env = False  # loopback only, never through a proxy
            client = zeep.Client(wsdl, transport=Transport(session=session))
            service = client.create_service("{urn:VindaraWebService}VindaraService", endpoint)

            check(service.vindping(userid="") == "ok", "vindping")
            registered = service.custregister(fname="Zoë", lname="Z", userid="zoe", pwhash="H1",
                                              country="", state="", zip="1", email="z@x.y")
            check(registered.loginResult == 1 and registered.guid, "custregister")
            taken = service.custregister(fname="", lname="", userid="zoe", pwhash="H2",
                                         country="", state="", zip="", email="")
            check(taken.loginResult == 0 and taken.guid == "User id already taken", "taken")
            bad = service.custlogin(userid="zoe", pwhash="wrong", getd=0)
            check(bad.loginResult == 0 and bad.guid == "Invalid credentials,Please try again",
                  "bad login")
            login = service.custlogin(userid="zoe", pwhash="H1", getd=1)
            check(login.loginResult == 1 and login.cust.fname == "Zoë", "login")
            gid = service.addgroup(guid=login.guid,
                                   ug={"gname": "pals", "gid": "0", "gmembers": ["ann", "bo"]})
            check(gid.isdigit(), "addgroup")
            groups = service.getgroups(guid=login.guid)
            check(groups.Results.ugv[0].gmembers == ["ann", "bo"], "getgroups")
            stats = service.custstats(userid="")
            check(stats.statResult == 1 and stats.regUsers == "1", "custstats")
            check(service.custlogout(userid=login.guid) == "success", "custlogout")
        finally:
            process.send_signal(signal.SIGTERM)
            code = process.wait(timeout=30)
        check(code == 0, "exit status %d" % code)
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
