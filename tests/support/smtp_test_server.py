#!/usr/bin/env python3
"""A local SMTP server for the e-mail tests.

Each message received is written to OUT/<n>.eml with its envelope recipients in OUT/<n>.rcpt; every
login to OUT/auth.log. Prints "READY <port>" once it listens, then serves until stdin closes.

  smtp_test_server.py parse FILE.eml    prints the message as JSON, read with Python's email module

  smtp_test_server.py OUT --tls implicit|starttls|none --cert C --key K [--user U --password P]
                      [--refuse ADDRESS] [--drop-first]
"""
import argparse
import asyncio
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Handler:
    def __init__(self, out, refuse):
        self.out = out
        self.refuse = {a.lower() for a in refuse}
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower() in self.refuse:
            return '550 5.1.1 Destinatar necunoscut'
        envelope.rcpt_tos.append(address)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.out, str(self.count))
        with open(base + '.eml', 'wb') as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + '.rcpt', 'w') as f:
            f.write('\n'.join(envelope.rcpt_tos))
        return '250 Message accepted'


class DroppingSMTP(SMTP):
    """Closes the first client's connection before the greeting (the controller's own readiness probe is the
    connection before it)."""
    connections = 0

    def connection_made(self, transport):
        DroppingSMTP.connections += 1
        if DroppingSMTP.connections == 2:
            transport.abort()
            return
        super().connection_made(transport)


class TestController(Controller):
    def __init__(self, handler, drop_first, **kw):
        self.drop_first = drop_first
        super().__init__(handler, **kw)

    def factory(self):
        cls = DroppingSMTP if self.drop_first else SMTP
        return cls(self.handler, **self.SMTP_kwargs)


def parse(path):
    import email
    import json
    from email import policy
    with open(path, 'rb') as f:
        m = email.message_from_binary_file(f, policy=policy.default)
    out = {k: str(m[k]) if m[k] is not None else None
           for k in ('From', 'To', 'Cc', 'Bcc', 'Subject', 'Date', 'X-Mailer')}
    out['content_type'] = m.get_content_type()
    out['type_param'] = m.get_param('type')
    out['html'] = None
    out['attachments'] = []
    for part in m.iter_parts():
        if part.get_content_type() == 'text/html' and part.get_filename() is None:
            out['html'] = part.get_content()
            out['html_charset'] = part.get_content_charset()
        else:
            data = part.get_payload(decode=True) or b''
            out['attachments'].append({'name': part.get_filename(), 'size': len(data),
                                       'head': data[:8].decode('latin-1')})
    print(json.dumps(out))


def main():
    if len(sys.argv) > 2 and sys.argv[1] == 'parse':
        parse(sys.argv[2])
        return
    p = argparse.ArgumentParser()
    p.add_argument('out')
    p.add_argument('--tls', default='implicit')
    p.add_argument('--cert')
    p.add_argument('--key')
    p.add_argument('--user')
    p.add_argument('--password')
    p.add_argument('--refuse', action='append', default=[])
    p.add_argument('--drop-first', action='store_true')
    a = p.parse_args()

    ctx = None
    if a.tls != 'none':
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(a.cert, a.key)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == a.user
              and auth_data.password.decode() == a.password)
        with open(os.path.join(a.out, 'auth.log'), 'a') as f:
            f.write('%s %s\n' % (mechanism, 'ok' if ok else 'refused'))
        return AuthResult(success=ok, handled=False)

    probe = socket.socket()
    probe.bind(('127.0.0.1', 0))
    port = probe.getsockname()[1]
    probe.close()
    kw = dict(hostname='127.0.0.1', port=port)
    smtp_kw = {}
    if a.user:
        smtp_kw.update(authenticator=authenticator, auth_required=True, auth_require_tls=a.tls == 'starttls')  # implicit TLS is not seen as TLS here
    if a.tls == 'implicit':
        kw['ssl_context'] = ctx
    elif a.tls == 'starttls':
        smtp_kw.update(tls_context=ctx, require_starttls=True)
    handler = Handler(a.out, a.refuse)
    c = TestController(handler, a.drop_first, **kw, **smtp_kw)
    c.start()
    print('READY %d' % port, flush=True)
    try:
        sys.stdin.read()
    finally:
        c.stop()


if __name__ == '__main__':
    main()
