"""vindara-service on a free loopback port with a temporary database: started, seeded over SOAP as
another user would fill it, and read back from its database."""
import os
import re
import signal
import sqlite3
import subprocess
import time

import requests
import zeep
from zeep.transports import Transport


def decimal_text(data):
    """The service's encoding of template and data texts: each byte as a signed decimal and a blank."""
    return "".join("%d " % (byte - 256 if byte > 127 else byte) for byte in data.encode())


class Service:
    def __init__(self, binary, wsdl, folder):
        self.database = os.path.join(folder, "service.db")
        self.log = open(os.path.join(folder, "service.txt"), "w+")
        self.process = subprocess.Popen(
            [binary, "--port", "0", "--database", self.database, "--workers", "4"],
            stdout=self.log, stderr=subprocess.STDOUT)
        deadline = time.monotonic() + 20
        while True:
            self.log.seek(0)
            match = re.search(r"listening on (http://127\.0\.0\.1:\d+/\S+)", self.log.read())
            if match:
                self.endpoint = match.group(1)
                break
            if self.process.poll() is not None or time.monotonic() > deadline:
                self.process.kill()
                raise RuntimeError("vindara-service did not start")
            time.sleep(0.05)
        session = requests.Session()
        session.trust_env = False  # loopback only, never through a proxy
        client = zeep.Client(wsdl, transport=Transport(session=session))
        self.soap = client.create_service("{urn:VindaraWebService}VindaraService", self.endpoint)

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        code = self.process.wait(timeout=30)
        self.log.close()
        return code

    # ---- what another user put there before ----

    def seller(self, name, password):
        """Registers `name` and logs it in; its session id."""
        self.soap.custregister(fname="", lname="", userid=name, pwhash=password, country="",
                               state="", zip="1", email="s@shop.example")
        login = self.soap.custlogin(userid=name, pwhash=password, getd=0)
        if login.loginResult != 1:
            raise RuntimeError("seller login failed: %s" % login.guid)
        return login.guid

    def add_product(self, session, name, description, price, url):
        fields = {"pname": name, "pdesc": description, "purl": url, "pprice": price, "guid": session,
                  "datatpl": decimal_text(name), "prod-image": "", "prod-review": "",
                  "other-data": "", "category": "", "tags": "", "imgUrl": ""}
        answer = self.soap.AddProdData(**fields)
        if not str(answer).isdigit():
            raise RuntimeError("AddProdData: %s" % answer)

    def add_template(self, session, site_address, template):
        answer = self.soap.AddURLTemplate(url=site_address, guid=session, urltpl=decimal_text(template))
        if answer != "success":
            raise RuntimeError("AddURLTemplate: %s" % answer)

    # ---- what it holds ----

    def query(self, sql, *arguments):
        with sqlite3.connect("file:%s?mode=ro" % self.database, uri=True, timeout=5) as db:
            return db.execute(sql, arguments).fetchall()

    def customer(self, login):
        rows = self.query("SELECT fname, lname, zip, email FROM customers WHERE login = ?", login)
        return rows[0] if rows else None

    def sessions_of(self, login):
        return self.query("SELECT count(*) FROM sessions JOIN customers ON customers.id = customer_id "
                          "WHERE login = ?", login)[0][0]

    def products_of(self, login):
        return self.query("SELECT name, description, price FROM products JOIN customers "
                          "ON customers.id = owner_id WHERE login = ? ORDER BY products.id", login)
