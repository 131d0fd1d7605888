"""A real SMTP server on loopback for the mail tests (Debian's python3-aiosmtpd).

    /usr/bin/python3 smtp_server.py DIR [--cert CERT --key KEY]

With a certificate it offers STARTTLS and refuses mail before it; without one it offers no
STARTTLS at all. It prints "PORT <n>" once it listens on 127.0.0.1, and writes every mail it takes
to DIR as <n>.json: the EHLO name, the envelope, the headers, and each leaf part of the MIME tree
(content type, disposition, file name, content id, payload bytes in base64). <n>.eml holds the mail
as received.
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP


class Store:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.compat32)
        parts = []
        for part in message.walk():
            if part.is_multipart():
                parts.append({"content_type": part.get_content_type(), "multipart": True,
                              "disposition": part.get("Content-Disposition")})
                continue
            parts.append({
                "content_type": part.get("Content-Type"),
                "transfer_encoding": part.get("Content-Transfer-Encoding"),
                "disposition": part.get("Content-Disposition"),
                "filename": part.get_filename(),
                "content_id": part.get("Content-ID"),
                "payload": base64.b64encode(part.get_payload(decode=True) or b"").decode("ascii"),
            })
        record = {
            "helo": session.host_name,
            "tls": session.ssl is not None,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "headers": [[k, str(v)] for k, v in message.items()],
            "parts": parts,
        }
        self.count += 1
        base = os.path.join(self.folder, str(self.count))
        with open(base + ".eml", "wb") as out:
            out.write(envelope.original_content)
        # The .json appears last and whole: the test waits for it.
        with open(base + ".tmp", "w") as out:
            json.dump(record, out)
        os.replace(base + ".tmp", base + ".json")
        return "250 Message accepted for delivery"


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    args = parser.parse_args()

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
    store = Store(args.folder)
    loop = asyncio.get_running_loop()
    server = await loop.create_server(
        lambda: SMTP(store, hostname="mail.test", tls_context=context, require_starttls=context is not None),
        host="127.0.0.1", port=0)
    print("PORT %d" % server.sockets[0].getsockname()[1], flush=True)
    # Ends when the test closes stdin (or kills it).
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


if __name__ == "__main__":
    asyncio.run(main())
