#!/usr/bin/env python3
"""A small Intel AMT WS-Management responder for the tests: HTTP on loopback with digest
authentication (MD5, qop=auth) enforced on everything but Identify, the SOAP bodies parsed, and
the answers AMT gives to Enumerate/Pull of its inventory classes and of
CIM_AssociatedPowerManagementService, and to RequestPowerStateChange. Each power change is
appended to the record file as "<PowerState>" so the test sees what reached the controller.

usage: WSMAN_USER=... WSMAN_PASSWORD=... wsman_responder.py RECORD_FILE [POWER_STATE] [INSTANCES]
(the credentials come from the environment, never from the command line). Prints the port it
listens on, then serves until it is ended by a signal.
"""
import hashlib, http.server, os, secrets, sys, xml.etree.ElementTree as ET

USER, PASSWORD = os.environ["WSMAN_USER"], os.environ["WSMAN_PASSWORD"]
RECORD = sys.argv[1]
STATE = {"power": int(sys.argv[2]) if len(sys.argv) > 2 else 2}
INSTANCES = int(sys.argv[3]) if len(sys.argv) > 3 else 2
REALM = "Digest:4A3B0000000000000000000000000000"
NONCES = set()
CONTEXTS = {}
NS = {"s": "http://www.w3.org/2003/05/soap-envelope",
      "a": "http://schemas.xmlsoap.org/ws/2004/08/addressing",
      "w": "http://schemas.dmtf.org/wbem/wsman/1/wsman.xsd",
      "n": "http://schemas.xmlsoap.org/ws/2004/09/enumeration"}
CIM = "http://schemas.dmtf.org/wbem/wscim/1/cim-schema/2/"
AMT = "http://intel.com/wbem/wscim/1/amt-schema/1/"

def inventory(cls):
    if cls == "AMT_GeneralSettings":
        return [{"ElementName": "Intel(r) AMT: General Settings", "HostName": "amt-test",
                 "DomainName": "example.test", "NetworkInterfaceEnabled": "true"}]
    if cls == "CIM_Processor":
        return [{"ElementName": "Managed System Processor", "DeviceID": "CPU %d" % i,
                 "CurrentClockSpeed": "2400", "MaxClockSpeed": "3600"} for i in range(INSTANCES)]
    if cls == "CIM_PhysicalMemory":
        return [{"ElementName": "Managed System Memory Chip", "Tag": "DIMM %d" % i,
                 "Manufacturer": "Acme & Sons", "Capacity": "8589934592", "Speed": "3200",
                 "SerialNumber": "SN<%d>" % i} for i in range(INSTANCES)]
    if cls == "CIM_BIOSElement":
        return [{"ElementName": "Primary BIOS", "Manufacturer": "Acme", "Version": "1.2.3",
                 "ReleaseDate": "2024-01-31"}]
    if cls == "CIM_Chassis":
        return [{"ElementName": "Managed System Chassis", "Tag": "Chassis", "Manufacturer": "Acme",
                 "Model": "Server 9", "SerialNumber": "CH-42"}]
    if cls == "CIM_Card":
        return [{"ElementName": "Managed System Base Board", "Tag": "Board", "Manufacturer": "Acme",
                 "Model": "B-7", "SerialNumber": "BB-7"}]
    if cls == "CIM_AssociatedPowerManagementService":
        return [{"PowerState": str(STATE["power"]), "AvailableRequestedPowerStates": "2"}]
    return None

def esc(t):
    return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")

def envelope(action, body):
    return ('<?xml version="1.0" encoding="UTF-8"?><a:Envelope xmlns:a="%s" xmlns:b="%s" '
            'xmlns:g="%s" xmlns:h="%s"><a:Header><b:Action a:mustUnderstand="true">%s</b:Action>'
            '</a:Header><a:Body>%s</a:Body></a:Envelope>'
            % (NS["s"], NS["a"], NS["n"], NS["w"], action, body)).encode()

def h(text):
    return hashlib.md5(text.encode()).hexdigest()

class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Headers and body leave in two writes: without this each answer waits for the client's
    # delayed acknowledgement (some 40 ms on loopback), which a controller does not add.
    disable_nagle_algorithm = True

    def log_message(self, *args):
        pass

    def send(self, code, body=b"", headers=()):
        self.send_response(code)
        for k, v in headers:
            self.send_header(k, v)
        self.send_header("Content-Type", "application/soap+xml;charset=UTF-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def challenge(self):
        nonce = secrets.token_hex(16)
        NONCES.add(nonce)
        self.send(401, b"", [("WWW-Authenticate", 'Digest realm="%s", nonce="%s", qop="auth"'
                              % (REALM, nonce))])

    def authorized(self):
        header = self.headers.get("Authorization", "")
        if not header.startswith("Digest "):
            return False
        fields = {}
        for part in header[7:].split(","):
            if "=" in part:
                k, v = part.strip().split("=", 1)
                fields[k] = v.strip('"')
        if fields.get("username") != USER or fields.get("nonce") not in NONCES:
            return False
        ha1 = h("%s:%s:%s" % (USER, REALM, PASSWORD))
        ha2 = h("POST:%s" % fields.get("uri", ""))
        expected = h("%s:%s:%s:%s:%s:%s" % (ha1, fields["nonce"], fields.get("nc", ""),
                                            fields.get("cnonce", ""), fields.get("qop", ""), ha2))
        return fields.get("response") == expected

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        if length > 1 << 20:
            self.send(413)
            return
        data = self.rfile.read(length)
        try:
            root = ET.fromstring(data) if data else None
        except ET.ParseError:
            root = None
        body = root.find("s:Body", NS) if root is not None else None
        if body is not None and len(body) and body[0].tag.endswith("}Identify"):
            self.send(200, envelope("", '<i:IdentifyResponse xmlns:i="http://schemas.dmtf.org/'
                                    'wbem/wsman/identity/1/wsmanidentity.xsd"><i:ProductVendor>'
                                    'Intel Corporation</i:ProductVendor></i:IdentifyResponse>'))
            return
        # Everything else needs the digest first (a client may probe with an empty body).
        if not self.authorized():
            self.challenge()
            return
        if root is None:
            self.send(400)
            return
        action = root.findtext("s:Header/a:Action", "", NS)
        resource = root.findtext("s:Header/w:ResourceURI", "", NS)
        cls = resource.rsplit("/", 1)[-1]
        if action.endswith("/Enumerate"):
            items = inventory(cls)
            if items is None:
                self.send(400, envelope("fault", "<a:Fault><a:Reason><a:Text>no such class"
                                                  "</a:Text></a:Reason></a:Fault>"))
                return
            context = secrets.token_hex(8)
            CONTEXTS[context] = (cls, items)
            self.send(200, envelope(NS["n"] + "/EnumerateResponse",
                                    "<g:EnumerateResponse><g:EnumerationContext>%s"
                                    "</g:EnumerationContext></g:EnumerateResponse>" % context))
        elif action.endswith("/Pull"):
            context = root.findtext("s:Body/n:Pull/n:EnumerationContext", "", NS)
            if context not in CONTEXTS:
                self.send(400)
                return
            cls, items = CONTEXTS.pop(context)
            namespace = (AMT if cls.startswith("AMT_") else CIM) + cls
            xml = "".join("<p:%s xmlns:p=\"%s\">%s</p:%s>" % (cls, namespace, "".join(
                "<p:%s>%s</p:%s>" % (k, esc(v), k) for k, v in item.items()), cls)
                for item in items)
            self.send(200, envelope(NS["n"] + "/PullResponse",
                                    "<g:PullResponse><g:Items>%s</g:Items><g:EndOfSequence/>"
                                    "</g:PullResponse>" % xml))
        elif action.endswith("/RequestPowerStateChange"):
            state = root.findtext("s:Body/{%sCIM_PowerManagementService}RequestPowerStateChange_INPUT"
                                  "/{%sCIM_PowerManagementService}PowerState" % (CIM, CIM), "", NS)
            with open(RECORD, "a") as record:
                record.write(state + "\n")
            if state in ("2", "5", "10"):
                STATE["power"] = 2
            elif state == "8":
                STATE["power"] = 8
            self.send(200, envelope(CIM + "CIM_PowerManagementService/RequestPowerStateChangeResponse",
                                    '<p:RequestPowerStateChange_OUTPUT xmlns:p="%s"><p:ReturnValue>0'
                                    "</p:ReturnValue></p:RequestPowerStateChange_OUTPUT>"
                                    % (CIM + "CIM_PowerManagementService")))
        else:
            self.send(400)

server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
