#!/usr/bin/env python3
"""Clients the profile service must survive, for tools/bench-service.sh. Loopback only; every
loop is bounded in time and count.

  slow PORT COUNT SECONDS     COUNT connections sending one header line every 3 s (reconnecting
                              when cut), spread over 127.0.0.2-127.0.0.41, while one client on
                              127.0.0.1 asks /healthz in a loop; prints "answered failed p99_ms"
  chunked PORT BYTES          one chunked POST of up to BYTES; prints "sent_bytes status"
  headers PORT LINES          one GET with up to LINES header lines; prints "sent_lines status"
  visible PORT_A PORT_B       registers a new player through A and asks B for players until it
                              shows up; prints the seconds it took (password in
                              PINFALL_SERVICE_PASSWORD)
"""
import asyncio
import base64
import json
import os
import socket
import sys
import time
import urllib.parse
import urllib.request


def status_of(reply):
    try:
        return int(reply.split(b" ", 2)[1])
    except (IndexError, ValueError):
        return -1


async def slow_client(port, source, stop_at):
    while time.monotonic() < stop_at:
        try:
            reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
        except OSError:
            await asyncio.sleep(0.5)
            continue
        try:
            writer.write(b"GET /healthz HTTP/1.1\r\n")
            line = 0
            while time.monotonic() < stop_at and line < 1000:
                await writer.drain()
                try:
                    if await asyncio.wait_for(reader.read(4096), timeout=3) == b"":
                        break  # cut by the service
                except asyncio.TimeoutError:
                    pass
                writer.write(b"X-Slow-%d: 1\r\n" % line)
                line += 1
        except OSError:
            pass
        finally:
            writer.close()


async def probe(port, stop_at, latencies, failures):
    request = b"GET /healthz HTTP/1.1\r\nHost: bench\r\n\r\n"
    reader = writer = None
    while time.monotonic() < stop_at:
        start = time.monotonic()
        try:
            if writer is None:
                reader, writer = await asyncio.wait_for(
                    asyncio.open_connection("127.0.0.1", port, local_addr=("127.0.0.1", 0)), 5)
            writer.write(request)
            head = await asyncio.wait_for(reader.readuntil(b"\r\n\r\n"), 5)
            length = 0
            for line in head.split(b"\r\n"):
                if line.lower().startswith(b"content-length:"):
                    length = int(line.split(b":")[1])
            await asyncio.wait_for(reader.readexactly(length), 5)
            if status_of(head) != 200:
                failures.append(status_of(head))
            latencies.append(time.monotonic() - start)
        except (OSError, asyncio.TimeoutError, asyncio.IncompleteReadError, ValueError):
            failures.append(-1)
            if writer is not None:
                writer.close()
            reader = writer = None
        await asyncio.sleep(0.01)


async def slow(port, count, seconds):
    stop_at = time.monotonic() + seconds
    tasks = [asyncio.create_task(slow_client(port, "127.0.0.%d" % (2 + i % 40), stop_at)) for i in range(count)]
    await asyncio.sleep(min(5, seconds / 4))  # let the slow clients settle in first
    latencies, failures = [], []
    await probe(port, stop_at, latencies, failures)
    await asyncio.gather(*tasks, return_exceptions=True)
    latencies.sort()
    p99 = latencies[int(0.99 * (len(latencies) - 1))] * 1000 if latencies else float("inf")
    print(len(latencies), len(failures), "%.1f" % p99)


def flood(port, head, piece, limit):
    """Sends `head` then `piece` up to `limit` times or until the service stops reading."""
    s = socket.create_connection(("127.0.0.1", port), timeout=10)
    sent = 0
    try:
        s.sendall(head)
        while sent < limit:
            s.sendall(piece)
            sent += 1
    except OSError:
        pass
    reply = b""
    try:
        s.settimeout(2)
        reply = s.recv(4096)
    except OSError:
        pass
    s.close()
    return sent, status_of(reply)


def chunked(port, total):
    chunk = b"%x\r\n%s\r\n" % (65536, b"a" * 65536)
    sent, status = flood(port, b"POST /oauth/token HTTP/1.1\r\nHost: bench\r\nTransfer-Encoding: chunked\r\n"
                         b"Content-Type: application/x-www-form-urlencoded\r\n\r\n", chunk, total // 65536)
    print(sent * 65536, status)


def headers(port, lines):
    batch = b"".join(b"X-Flood: %d\r\n" % i for i in range(1000))
    sent, status = flood(port, b"GET /healthz HTTP/1.1\r\nHost: bench\r\n", batch, lines // 1000)
    print(sent * 1000, status)


def visible(port_a, port_b):
    password = os.environ["PINFALL_SERVICE_PASSWORD"]
    basic = base64.b64encode(b"Strikewell:" + password.encode()).decode()
    form = urllib.parse.urlencode({"grant_type": "password", "username": "Strikewell", "password": password})
    request = urllib.request.Request("http://127.0.0.1:%d/oauth/token" % port_a, data=form.encode(),
                                     headers={"Authorization": "Basic " + basic})
    token = json.load(urllib.request.urlopen(request, timeout=5))["access_token"]
    new_id = "bench-%d" % os.getpid()
    upload = urllib.parse.urlencode({"facebookid": new_id, "username": "Newcomer"})
    request = urllib.request.Request("http://127.0.0.1:%d/api_v1/facebookUsers/insertOrUpdate" % port_a,
                                     data=upload.encode(), headers={"Authorization": "Bearer " + token})
    urllib.request.urlopen(request, timeout=5).read()
    start = time.monotonic()
    while time.monotonic() - start < 10:
        with urllib.request.urlopen("http://127.0.0.1:%d/v1/facebookUsers/selectRandom?userCount=50" % port_b,
                                    timeout=5) as r:
            if any(u["facebookId"] == new_id for u in json.load(r)["data"]["resultObject"]):
                print("%.2f" % (time.monotonic() - start))
                return
    print("never")


def main():
    what, args = sys.argv[1], [int(a) for a in sys.argv[2:]]
    if what == "slow":
        asyncio.run(slow(*args))
    elif what == "chunked":
        chunked(*args)
    elif what == "headers":
        headers(*args)
    elif what == "visible":
        visible(*args)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
